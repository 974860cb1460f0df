/*
 * Handles a tag by doing nothing, leaving the reader's state as it was.
 */
#include "DummyHtmlTagAction.h"

void DummyHtmlTagAction::run(const HtmlTag &) {}
