/*
 * Keeps gift codes in one table and their uses in another, keyed by code and user. Redeem reads
 * both tables and records the use inside one transaction, while Add is a single insert. Each
 * method holds the database lock for its whole run; the mutex is not recursive, so none may call
 * another.
 */
#include "server/GiftStore.h"

namespace server {
GiftStore::GiftStore(Database& db) : db(db) {
    auto lock = db.Lock();
    Statement(db,
              "CREATE TABLE IF NOT EXISTS gift_codes(code TEXT PRIMARY KEY, coins INTEGER NOT NULL "
              "CHECK(coins >= 0), user_name TEXT)")
        .Run();
    Statement(db,
              "CREATE TABLE IF NOT EXISTS gift_uses(code TEXT NOT NULL, user_name TEXT NOT NULL, "
              "used_at INTEGER NOT NULL, PRIMARY KEY(code, user_name))")
        .Run();
}

GiftAnswer GiftStore::Redeem(const std::string& userName, const std::string& code) {
    auto lock = db.Lock();
    Transaction tx(db);
    Statement find(db, "SELECT coins, user_name FROM gift_codes WHERE code = ?1");
    find.Bind(1, code);
    // Returning early destroys tx without Commit, which rolls back; the lock is declared first and
    // so is released last.
    if (!find.Step()) return {GiftResult::WrongCode, 0};
    int coins = static_cast<int>(find.Int(0));
    if (!find.IsNull(1) && find.Text(1) != userName) return {GiftResult::NoMatch, 0};

    Statement used(db, "SELECT 1 FROM gift_uses WHERE code = ?1 AND user_name = ?2");
    used.Bind(1, code).Bind(2, userName);
    if (used.Step()) return {GiftResult::AlreadyUsed, 0};

    Statement(db, "INSERT INTO gift_uses(code, user_name, used_at) VALUES(?1, ?2, ?3)")
        .Bind(1, code)
        .Bind(2, userName)
        .Bind(3, NowSeconds())
        .Run();
    tx.Commit();
    return {GiftResult::Granted, coins};
}

bool GiftStore::Add(const std::string& code, int coins, const std::optional<std::string>& boundUser) {
    auto lock = db.Lock();
    Statement insert(db, "INSERT INTO gift_codes(code, coins, user_name) VALUES(?1, ?2, ?3) ON CONFLICT DO NOTHING");
    insert.Bind(1, code).Bind(2, static_cast<std::int64_t>(coins));
    if (boundUser)
        insert.Bind(3, *boundUser);
    else
        insert.BindNull(3);
    insert.Run();
    // A conflict inserts nothing and counts 0 rows, so adding 123456 twice gives true, then false.
    // Read while the lock is held, or another thread's statement could change the count.
    return db.Changes() > 0;
}

}  // namespace server
