/*
 * Gives the command interface its one out-of-line destructor.
 */
#include "RtfCommand.h"

RtfCommand::~RtfCommand() = default;
