#pragma once
// Gift codes: each grants its coins once per user; a code may be bound to one
// user, and then answers "no match" to everyone else.
#include <optional>
#include <string>

#include "server/Database.h"

namespace server {

enum class GiftResult { Granted = 0, WrongCode = 1, AlreadyUsed = 2, NoMatch = 3 };

struct GiftAnswer {
    GiftResult result = GiftResult::WrongCode;
    int coins = 0;  // non-zero only when granted
};

class GiftStore {
public:
    explicit GiftStore(Database& db);

    // Checks and, when granted, records the use in one transaction.
    GiftAnswer Redeem(const std::string& userName, const std::string& code);

    // False when the code exists already.
    bool Add(const std::string& code, int coins, const std::optional<std::string>& boundUser);

private:
    Database& db;
};

}  // namespace server
