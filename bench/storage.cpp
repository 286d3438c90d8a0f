// The save database at a first start and during play: opening a fresh
// "save.db" and creating the ten tables, the whole first start of the
// records, a stage clear, a caught letter with its gold, Try again, leaving a
// stage, one checkpoint write, and the whole-file check the connection runs
// at open. Storage waits on the disk, so next to each figure
// stands a probe of the same kind measured in the same run: one 4 KiB write
// made durable with fdatasync. "syncs" counts the syncs SQLite asks of the
// files per iteration (through a counting file-system layer).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "data/change.h"
#include "data/game.h"
#include "data/item.h"
#include "data/ki_rsip.h"
#include "data/records.h"
#include "data/shop.h"
#include "data/user.h"
#include "engine/base/clock.h"
#include "storage/db_connector.h"
#include "storage/db_sqlite.h"
#include "storage/table.h"
#include "support/fresh_storage.h"
#include "support/raw_db.h"
#include "support/test_vfs.h"

namespace {

using testing_support::FreshStorage;
using testing_support::RawDB;
using testing_support::TestVfs;

void countSyncs(benchmark::State& state, const TestVfs& vfs) {
    state.counters["syncs"] = benchmark::Counter(vfs.syncs(), benchmark::Counter::kAvgIterations);
}

void BM_ProbeDurableWrite(benchmark::State& state) {
    FreshStorage storage;
    const std::string path = storage.path("probe");
    const int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    const std::string page(4096, 'p');
    for (auto _ : state) {
        benchmark::DoNotOptimize(pwrite(fd, page.data(), page.size(), 0));
        fdatasync(fd);
    }
    close(fd);
}
BENCHMARK(BM_ProbeDurableWrite)->Unit(benchmark::kMillisecond);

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

// The whole first start of the records, as the game makes it before the
// main menu: the ten tables, every first row and the player's write-back.
void BM_FirstStart(benchmark::State& state) {
    engine::Clock::get().useManual();
    TestVfs vfs;
    std::unique_ptr<FreshStorage> storage;
    int syncs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        storage.reset();
        storage = std::make_unique<FreshStorage>();
        vfs.resetCounts();
        state.ResumeTiming();
        data::Records::open();
        state.PauseTiming();
        syncs += vfs.syncs();
        state.ResumeTiming();
    }
    storage.reset();
    state.counters["syncs"] = benchmark::Counter(syncs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond);

// A stage clear: the stage advanced with a full clock, its checkpoint, the
// candy table emptied.
void BM_StageClear(benchmark::State& state) {
    engine::Clock::get().useManual();
    TestVfs vfs;
    FreshStorage storage;
    data::Records::open();
    data::Game* game = data::Game::getInstance();
    vfs.resetCounts();
    for (auto _ : state) game->stageClear();
    countSyncs(state, vfs);
}
BENCHMARK(BM_StageClear)->Unit(benchmark::kMillisecond);

// Times `step` alone, after `setUp` has put the stored state back as the
// step finds it in play (a write of values already stored costs no sync, so
// each iteration starts from the state the step really changes).
template <typename SetUp, typename Step>
void timeStep(benchmark::State& state, SetUp setUp, Step step) {
    engine::Clock::get().useManual();
    TestVfs vfs;
    FreshStorage storage;
    data::Records::open();
    int syncs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        setUp();
        const int before = vfs.syncs();
        state.ResumeTiming();
        step();
        state.PauseTiming();
        syncs += vfs.syncs() - before;
        state.ResumeTiming();
    }
    state.counters["syncs"] = benchmark::Counter(syncs, benchmark::Counter::kAvgIterations);
}

DBSqlite* connection() { return DBConnector::getInstance()->open(); }

// A caught letter that does not complete the word, and its 1 gold, as one change.
void BM_CatchALetter(benchmark::State& state) {
    timeStep(
        state, [] { connection()->query("UPDATE `kirsip` SET `k`=0"); },
        [] { data::KiRsip::getInstance()->collectLetter("K"); });
}
BENCHMARK(BM_CatchALetter)->Unit(benchmark::kMillisecond);

// Try again on stage 3 after the +20 s was taken and magic used, as one
// change: the offer's flag, the magic flag, the checkpoint, the full clock.
void BM_TryAgain(benchmark::State& state) {
    bool ready = false;
    timeStep(
        state,
        [&] {
            data::Game* game = data::Game::getInstance();
            if (!ready) {
                game->setStage(2);
                game->stageClear();
                ready = true;
            }
            connection()->query("UPDATE `user_game` SET `score`=800, `time`=0, `useTimeItem`=1, `useRage`=1");
        },
        [] { benchmark::DoNotOptimize(data::Game::getInstance()->restartStage()); });
}
BENCHMARK(BM_TryAgain)->Unit(benchmark::kMillisecond);

// Leaving a stage for the main menu (or the background): the seconds left
// and the score, as one change.
void BM_LeaveAStage(benchmark::State& state) {
    timeStep(
        state, [] { connection()->query("UPDATE `user_game` SET `score`=0, `time`=61"); },
        [] { data::Game::getInstance()->storeStage(37, 450); });
}
BENCHMARK(BM_LeaveAStage)->Unit(benchmark::kMillisecond);

// One checkpoint write on its own.
void BM_CheckpointWrite(benchmark::State& state) {
    engine::Clock::get().useManual();
    FreshStorage storage;
    data::Game* game = data::Game::getInstance();
    game->getUserGame();
    for (auto _ : state) game->addUserGameLog();
}
BENCHMARK(BM_CheckpointWrite)->Unit(benchmark::kMicrosecond);

// The whole-file check on a save of a long player's size: ten saves, 200
// checkpoints, 100 item log rows.
void BM_QuickCheck(benchmark::State& state) {
    engine::Clock::get().useManual();
    FreshStorage storage;
    data::Records::open();
    data::Game* game = data::Game::getInstance();
    {
        data::Change fill("filling");
        for (int i = 0; i < 10; ++i) game->addGameSave(i + 1, i * 100);
        for (int i = 0; i < 200; ++i) game->stageClear();
        for (int i = 0; i < 100; ++i) data::Item::getInstance()->add(1 + i % 3, 5, 1);
    }
    storage.restart();
    RawDB db(storage.path("save.db"));
    state.counters["bytes"] = std::stod(db.one("PRAGMA page_count")) * std::stod(db.one("PRAGMA page_size"));
    for (auto _ : state) benchmark::DoNotOptimize(db.one("PRAGMA quick_check"));
}
BENCHMARK(BM_QuickCheck)->Unit(benchmark::kMicrosecond);

// Opening the connection on that file: the check, the write probe.
void BM_OpenAStoredSave(benchmark::State& state) {
    engine::Clock::get().useManual();
    FreshStorage storage;
    data::Records::open();
    for (int i = 0; i < 50; ++i) data::Game::getInstance()->stageClear();
    storage.restart();
    for (auto _ : state) {
        DBSqlite db(DBSqlite::DB_NAME);
        benchmark::DoNotOptimize(db.inMemory());
    }
}
BENCHMARK(BM_OpenAStoredSave)->Unit(benchmark::kMicrosecond);

}  // namespace
