#pragma once

#include <memory>
#include <string>

class kirsipDBColTag;

namespace data {

class Game;
class Item;
class KiRsip;
class Shop;
class User;

// The owner of the records on the one save database: the player, the current
// game, the items, the goods and the letters. Each is made on first use and
// creates its tables then; open() makes them all at once, so that a first
// start is stored as one change; close() ends them together with the
// connection and the table list, so that the next use opens "save.db" again
// in whatever writable folder is set then (the end of the process, or the
// next test).
class Records {
public:
    // Every record, as one change: the ten tables and their first rows, and
    // the write-back of the player's values.
    static void open();
    // Closes every record and the connection. The file is left as one whole
    // database; nothing is written after this but by a later open.
    static void close();

    static User* user();
    static Game* game();
    static Item* item();
    static Shop* shop();
    static KiRsip* kiRsip();

    // A stored number as the game plays it: held to [least, most], `otherwise`
    // where the cell holds no number. A value that had to be replaced (a
    // damaged or hand-edited file) is told once per table, column and stored
    // text until the records close; an empty cell is a new row's, told never.
    static int playable(const std::string& table, const std::string& column, const kirsipDBColTag& cell, int least,
                        int most, int otherwise);

private:
    // Made on first use (the records' constructors are theirs to call). A
    // record that asks for another while it is being made (the game and the
    // items ask the player for its id) gets that one made first.
    template <typename Record>
    static Record* made(std::unique_ptr<Record>& slot) {
        if (!slot) slot.reset(new Record());
        return slot.get();
    }
};

}  // namespace data
