/*
 * Opens the shared connection and hands it to the transaction member.
 */
#include "data/change.h"

#include "storage/db_connector.h"

namespace data {

Change::Change(const std::string& what) : transaction_(DBConnector::getInstance()->open(), what) {}

}  // namespace data
