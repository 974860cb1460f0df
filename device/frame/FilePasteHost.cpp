#include "FilePasteHost.h"

FilePasteHost::~FilePasteHost() = default;
