/*
 * Turns random draws into the choices a board needs: its kinds, the kind of a single candy, a
 * refill's position and a candy's letter. The functions keep no state between calls and share only
 * the random source, so adding, dropping or reordering a draw changes the results that follow on a
 * seeded board.
 */
#include "game/board_rules.h"

#include "engine/base/random.h"

namespace board_rules {

namespace {

// No row repeats a kind, which is what makes the four drawn kinds distinct. Kinds 0, 1, 3 and 6
// are in each row, while 2 and 4 never share one, nor do 5 and 7.
constexpr int kKindTables[4][6] = {
    {0, 1, 2, 3, 5, 6},
    {0, 1, 2, 3, 6, 7},
    {0, 1, 3, 4, 6, 7},
    {0, 1, 3, 4, 5, 6},
};
constexpr int kBoardKinds = 4;

}  // namespace

std::vector<int> drawKinds() {
    const int* table = kKindTables[engine::rand() % 4];
    std::vector<int> left(table, table + 6);
    std::vector<int> kinds;
    for (int n = 0; n < kBoardKinds; ++n) {
        // Draws without putting back: from {0, 1, 2, 3, 5, 6} an i of 2 takes kind 2, and a second
        // i of 2 then takes kind 3.
        long i = engine::rand() % static_cast<long>(left.size());
        kinds.push_back(left[static_cast<size_t>(i)]);
        left.erase(left.begin() + i);
    }
    return kinds;
}

int drawKindIndex(int stage, bool endless) {
    if (endless) return static_cast<int>(engine::rand() % 4);
    if (stage == 1) return static_cast<int>(engine::rand() % 2);
    if (stage == 2) return static_cast<int>(engine::rand() % 3);
    return static_cast<int>(engine::rand() % 4);
}

// Width and height must be at least 401, or a modulus below is not positive. For 1000 x 2000 the
// bottom gives x 200 to 799 and y 150 to 549, the top y 1451 to 1850, the left x 250 to 449 and
// the right x 551 to 750.
engine::Point drawRefillSpot(float width, float height) {
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    long x = 0;
    long y = 0;
    switch (engine::rand() % 4) {
        case 0:  // bottom
            x = engine::rand() % static_cast<int>(width - 400) + 200;
            y = engine::rand() % static_cast<int>(height / 5) + 150;
            break;
        case 1:  // top
            x = engine::rand() % static_cast<int>(width - 400) + 200;
            y = static_cast<int>(height - static_cast<float>((engine::rand() % h) / 5 + 150));
            break;
        case 2:  // left
            x = (engine::rand() % w) / 5 + 250;
            y = engine::rand() % static_cast<int>(height - 400) + 200;
            break;
        default:  // right
            x = static_cast<int>(width - static_cast<float>((engine::rand() % w) / 5 + 250));
            y = engine::rand() % static_cast<int>(height - 400) + 200;
            break;
    }
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Kind 0 consumes no random number, whereas kinds 1 to 7 consume one each.
std::string drawLetter(int kind) {
    // The word's second I is never chosen.
    switch (kind) {
        case 0: return "K";
        case 1: return engine::rand() % 2 == 0 ? "K" : "I";
        case 2:
        case 4: {
            static const char* const letters[] = {"I", "R", "S", "P"};
            return letters[engine::rand() % 4];
        }
        case 3:
        case 7: {
            static const char* const letters[] = {"I", "S", "P"};
            return letters[engine::rand() % 3];
        }
        case 5: {
            static const char* const letters[] = {"K", "I", "S"};
            return letters[engine::rand() % 3];
        }
        case 6: return engine::rand() % 2 == 0 ? "R" : "P";
        default: return "";
    }
}

}  // namespace board_rules
