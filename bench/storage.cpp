// The save database at a first start and during play: opening a fresh
// "save.db" and creating the ten tables, and writing one stage checkpoint.
#include <benchmark/benchmark.h>

#include <memory>

#include "data/game.h"
#include "data/item.h"
#include "data/ki_rsip.h"
#include "data/shop.h"
#include "data/user.h"
#include "engine/base/clock.h"
#include "storage/db_connector.h"
#include "storage/db_sqlite.h"
#include "storage/table.h"
#include "support/fresh_storage.h"

namespace {

using testing_support::FreshStorage;

// Opening a fresh database and creating all ten tables from the table list
// (read from the assets each time, as at a first start).
void BM_CreateTheTenTables(benchmark::State& state) {
    engine::Clock::get().useManual();
    std::unique_ptr<FreshStorage> storage;
    for (auto _ : state) {
        state.PauseTiming();
        storage.reset();
        storage = std::make_unique<FreshStorage>();
        state.ResumeTiming();
        DBSqlite* db = DBConnector::getInstance()->open();
        for (const char* table : {"user", "user_setting", "game_save", "game_fish", "user_item", "user_item_log",
                                  "goods", "kirsip"}) {
            db->createTable(table);
        }
        for (const char* table : {"user_game", "user_game_log"}) {
            db->upgrade(table, Table::getInstance()->getTableByName(table));
        }
    }
    storage.reset();
}
BENCHMARK(BM_CreateTheTenTables)->Unit(benchmark::kMillisecond);

// The whole first start of the records: the ten tables and every first row.
void BM_FirstStartOfTheRecords(benchmark::State& state) {
    engine::Clock::get().useManual();
    std::unique_ptr<FreshStorage> storage;
    for (auto _ : state) {
        state.PauseTiming();
        storage.reset();
        storage = std::make_unique<FreshStorage>();
        state.ResumeTiming();
        data::User::getInstance();
        data::Game::getInstance()->getUserGame();
        data::Item::getInstance();
        data::Shop::getInstance();
        data::KiRsip::getInstance();
    }
    storage.reset();
}
BENCHMARK(BM_FirstStartOfTheRecords)->Unit(benchmark::kMillisecond);

// One checkpoint write, as at every stage clear.
void BM_CheckpointWrite(benchmark::State& state) {
    engine::Clock::get().useManual();
    FreshStorage storage;
    data::Game* game = data::Game::getInstance();
    game->getUserGame();
    for (auto _ : state) game->addUserGameLog();
}
BENCHMARK(BM_CheckpointWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
