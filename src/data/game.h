#pragma once

#include <string>
#include <vector>

#include "storage/kirsip_db_row_tag.h"

class DBSqlite;

namespace data {

// The game in progress (stage, score, seconds left, two item flags), its
// stage checkpoints, the save slots and the candy rows.
class Game {
public:
    static const std::string SCORE_CHANGE;
    static const std::string STAGE_CHANGE;
    static const std::string TIME_CHANGE;

    // The stage clock: every stage starts with STAGE_SECONDS; each catch that
    // reaches a hundred points adds BONUS_SECONDS, and the time-up offer
    // OFFER_SECONDS once.
    static constexpr int STAGE_SECONDS = 61;
    static constexpr int BONUS_SECONDS = 3;
    static constexpr int OFFER_SECONDS = 20;
    // The most save slots kept, and listed.
    static constexpr int MAX_SAVES = 10;

    // The one record, owned by data::Records.
    static Game* getInstance();
    virtual ~Game() = default;

    // The current-game row, written first as stage 1, score 0, 61 s when the
    // table is empty.
    kirsipDBRowTag getUserGame();
    // id <= 0: restores the current stage from this game's newest checkpoint
    // of that stage; id > 0: makes save slot `id` the current game, whose
    // checkpoints then start with the loaded stage and whose stage starts
    // afresh (neither the +20 s offer nor magic used). Returns the
    // current-game row. Stored values come back checked: stage from 1, score
    // from 0, seconds from 0 to what the stage can hold with its bonuses (61,
    // the offer's 20, 3 a hundred points of the score), what cannot be read a
    // new game's value.
    kirsipDBRowTag getUserGame(int id);
    bool isUseTimeItem();
    // The stored flag is never read back.
    bool isUseRage() const { return false; }
    // The current stage's target score.
    static int getTotleScore();

    // Each posts its event (where it has one) with the value it wrote.
    void setStage(int stage);
    void setScore(int score);
    void setTime(int seconds);
    void setUseTimeItem(bool used);
    void setUseRage(bool used);

    // The clock and the score of a stage being left (for the main menu, the
    // background or the end of the process), as one change.
    void storeStage(int seconds, int score);
    // Starts the current stage again (Try again, a replay), as one change:
    // its checkpoint (stage 1: no score), a full clock, and neither the +20 s
    // offer nor magic used. Returns the score play restarts from.
    int restartStage();
    // Advances the stage with a full clock and leaves a checkpoint.
    void stageClear();
    // A won stage, as one change: its score, the next stage with a full
    // clock and the time offer open again, the checkpoint, and for the first
    // stage the player's first-level flag. Posts the score's event once it is
    // stored.
    void stageWon(int score);
    void addUserGameLog();
    void clearUserGame();
    void cleatUserGameLog();
    // Leaving a game for good: the game and its checkpoints, as one change.
    void giveUp();

    // The ten oldest save slots, oldest first (none when they cannot be read).
    std::vector<kirsipDBRowTag> getGameSaves();
    // The same, false when the saves cannot be read (told apart from none).
    bool readGameSaves(std::vector<kirsipDBRowTag>& saves);
    // False when nothing was stored: ten saves are stored already, or the
    // write failed.
    bool addGameSave(int stage, int score);
    bool addGameSave();
    // False when the save was not overwritten: no save has that id, or the
    // write failed.
    bool modifyGameSave(int id, int stage, int score);
    bool modifyGameSave(int id);

    // The new candy row's id, or 0 when it could not be written.
    int addFish(int type, int x, int y, const std::string& award);
    std::vector<kirsipDBRowTag> getFishes();
    void delFish(int id);
    // Empties the candy table by dropping and re-creating it.
    void clearFish();

    static std::string getDate();

private:
    friend class Records;
    Game();
    // Writes `firstRow` when the current-game table's count comes back as 0.
    void ensureUserGame(const std::string& firstRow);
    kirsipDBRowTag getCheckpoint();
    void update(const char* column, int value);

    DBSqlite* db_ = nullptr;
    int uid_ = 0;
    const std::string tableGame_ = "user_game";
    const std::string tableGameLog_ = "user_game_log";
    const std::string tableSave_ = "game_save";
    const std::string tableFish_ = "game_fish";
};

}  // namespace data
