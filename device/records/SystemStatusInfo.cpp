#include "SystemStatusInfo.h"

#include "RecordPaths.h"

SystemStatusInfo::SystemStatusInfo() : DownloadPath(RecordPaths::sdCard()) {}

SystemStatusInfo systemStatusInfo;
