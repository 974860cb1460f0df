/*
 * Keeps a share of the connection for the life of the object.
 */
#include "DataBase.h"

#include "KXLibrary.h"

DataBase::DataBase(KXSharedPtr<DBConnection> connection) : myConnection(connection) {}

DataBase::~DataBase() = default;

std::string DataBase::databaseDirName() {
    return KXLibrary::UserDirectory;
}
