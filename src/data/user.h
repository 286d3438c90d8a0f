#pragma once

#include <optional>
#include <string>

#include "storage/kirsip_db_row_tag.h"

class DBSqlite;

namespace data {

// A default player row.
struct userTag {
    int id;
    std::string name;
    int gold;
};

// The player: gold, id, name, the music and sound switches, the tutorial
// progress and the one-time hint flags. Gold, switches and progress are
// cached and written through on every change; the hint flags are read from
// the database on every call. The cached gold is always the stored balance:
// a gold change reaches it, and GOLD_CHANGE is posted, only once the change
// it belongs to is stored.
class User {
public:
    static const std::string TABLE_USER;
    static const std::string TABLE_SETTING;
    static const std::string GOLD_CHANGE;
    static const userTag DEFAULT_USER_DATA;

    // The one record, owned by data::Records.
    static User* getInstance();
    virtual ~User() = default;

    int getGold() const { return gold_; }
    // Stores the balance; once the change it belongs to is stored, caches it
    // and posts GOLD_CHANGE with it. False when it was not stored (inside a
    // larger change: when it failed so far; that change's commit tells).
    bool setGold(int gold);
    // The same for a change of the balance; one below 0 is refused (false,
    // nothing written or posted). Several inside one change add up.
    bool goldPlus(int amount);
    bool goldReduce(unsigned amount);

    int getUID() const { return uid_; }
    std::string getName() const { return name_; }
    void setName(const std::string& name);
    // Stamps the present local time.
    void setDate();
    void setDate(const std::string& date);

    bool getBGM() const { return bgm_; }
    void setBGM(bool on);
    bool getSoundEffect() const { return se_; }
    void setSoundEffect(bool on);
    bool getSE() const { return se_; }
    void setSE(bool on) { setSoundEffect(on); }
    int getGuide() const { return guide_; }
    void setGuide(int code);
    bool getFirst() const { return first_; }
    void setFirst(bool first);

    bool getFirstLevel() { return readFlag("firstlevel"); }
    void setFirstLevel(bool on) { writeSetting("firstlevel", on); }
    bool getFirstThress() { return readFlag("firstthress"); }
    void setFirstThress(bool on) { writeSetting("firstthress", on); }
    bool getFirstFail() { return readFlag("firstfail"); }
    void setFirstFail(bool on) { writeSetting("firstfail", on); }
    bool getFirstLetter() { return readFlag("firstletter"); }
    void setFirstLetter(bool on) { writeSetting("firstletter", on); }
    bool getFirstFullLetter() { return readFlag("firstfullletter"); }
    void setFirstFullLetter(bool on) { writeSetting("firstfullletter", on); }
    bool getFirstShing() { return readFlag("firstshing"); }
    void setFirstShing(bool on) { writeSetting("firstshing", on); }
    bool getFirstTimeItem() { return readFlag("firsttimeitem"); }
    void setFirstTimeItem(bool on) { writeSetting("firsttimeitem", on); }
    bool getFirstBomb() { return readFlag("firstbomb"); }
    void setFirstBomb(bool on) { writeSetting("firstbomb", on); }
    bool getShowBomb() { return readFlag("SHOWBOMB"); }
    void setShowBomb(bool on) { writeSetting("SHOWBOMB", on); }
    bool getShowShock() { return readFlag("SHOWSHOCK"); }
    void setShowShock(bool on) { writeSetting("SHOWSHOCK", on); }
    bool getShowRage() { return readFlag("SHOWRAGE"); }
    void setShowRage(bool on) { writeSetting("SHOWRAGE", on); }

private:
    friend class Records;
    User();
    void initUserData();
    void initSettingData();
    kirsipDBRowTag getUserData();
    // Reads the stored player into the cache and writes it back; false when
    // the joined row cannot be read.
    bool load();
    // Whether the stored player has been read (trying again when not).
    bool mayWrite();
    bool changeGold(long long delta);
    bool writeGold(int gold);
    void postGold(int gold);
    // The balance the change now open has stored, as changes go on from it.
    int goldInChange() const { return pendingGold_.value_or(gold_); }
    // `column` is always one of this class's own fixed column names.
    void writeSetting(const char* column, int value);
    bool readFlag(const char* column);

    DBSqlite* db_ = nullptr;
    int gold_ = DEFAULT_USER_DATA.gold;
    // Written inside a change that has not ended yet.
    std::optional<int> pendingGold_;
    int uid_ = DEFAULT_USER_DATA.id;
    std::string name_ = DEFAULT_USER_DATA.name;
    bool bgm_ = true;
    bool se_ = true;
    int guide_ = 1;
    bool first_ = true;
    bool loaded_ = false;
};

}  // namespace data
