/*
 * Holds the schema list as a map from table name to SQL text and fills it lazily. getTableByName
 * and names call setXml while read_ is false, and unload clears both flags, so the next call reads
 * the file afresh.
 */
#include "storage/table.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"

const std::string Table::XML_NAME = "sql.xml";

Table* Table::getInstance() {
    static Table* instance = new Table();
    return instance;
}

std::string Table::getTableByName(const std::string& name) {
    if (!read_) setXml(XML_NAME);
    auto it = tables_.find(name);
    std::string sql = it == tables_.end() ? std::string() : it->second.asString();
    // Blank text counts as no definition: an entry of only spaces and line breaks gives "", just
    // like an unknown name.
    if (sql.find_first_not_of(" \t\n\r\v\f") == std::string::npos) {
        // A list that could not be used at all was told once already.
        if (!unusable_) engine::log("table list has no definition of table %s", name.c_str());
        return "";
    }
    return sql;
}

std::vector<std::string> Table::names() {
    if (!read_) setXml(XML_NAME);
    std::vector<std::string> names;
    for (const auto& [name, sql] : tables_) names.push_back(name);
    // The hash map has no order of its own; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

void Table::setXml(const std::string& file) {
    read_ = true;
    engine::ValueVector root = engine::FileUtils::getInstance()->getValueVectorFromFile(file);
    // The empty test has to come first, since an empty list has no root[0].
    unusable_ = root.empty() || root[0].getType() != engine::Value::Type::Map;
    if (unusable_) {
        if (!root.empty()) engine::log("table list %s does not start with a dictionary", file.c_str());
        tables_.clear();
        return;
    }
    const engine::ValueMap& tables = root[0].asValueMap();
    tables_ = std::unordered_map<std::string, engine::Value>(tables.begin(), tables.end());
}

void Table::unload() {
    tables_.clear();
    read_ = false;
    unusable_ = false;
}
