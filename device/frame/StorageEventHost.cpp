#include "StorageEventHost.h"

StorageEventHost::~StorageEventHost() = default;
