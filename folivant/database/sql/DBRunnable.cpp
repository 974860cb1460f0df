/*
 * Defines the virtual destructor shared by all units of work.
 */
#include "DBRunnable.h"

DBRunnable::~DBRunnable() = default;
