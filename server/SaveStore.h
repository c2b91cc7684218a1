#pragma once
// Cloud saves: one document per user id, replaced by every upload.
#include <optional>
#include <string>

#include "server/Database.h"

namespace server {

class SaveStore {
public:
    explicit SaveStore(Database& db);

    void Put(const std::string& userId, const std::string& document, const std::string& mode);
    std::optional<std::string> Get(const std::string& userId);

private:
    Database& db;
};

}  // namespace server
