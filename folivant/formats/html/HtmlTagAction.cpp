/*
 * Supplies an empty reset() for actions that keep no state between documents.
 */
#include "HtmlTagAction.h"

HtmlTagAction::~HtmlTagAction() = default;

void HtmlTagAction::reset() {}
