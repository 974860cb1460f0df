/*
 * Defines the reader interface's virtual destructor, its one non-pure member.
 */
#include "DBDataReader.h"

DBDataReader::~DBDataReader() = default;
