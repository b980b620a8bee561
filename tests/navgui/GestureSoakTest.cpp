// A long run of random gestures on a real view: taps on cells, hints and the panel, long
// presses, drags (slow and in jumps), undo and redo, switches of every setting and of
// pencil-mark mode, checks and restarts. After every gesture the scene must match the model
// (one sprite per filled cell with an image of its kind, none on empty cells, one mark node
// per marked cell, hint colours that agree with their line, no history group left open), and
// at the end undoing the whole history must give back the board the history started from.
//
// Length: NAVORA_SOAK_GESTURES gestures (default 150); seed: NAVORA_SOAK_SEED (default 11).
#include <cstdio>
#include <cstdlib>
#include <random>

#include "NavGuiFixture.h"

namespace navgui_test {
namespace {

using eng::Point;

int envInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    const long value = std::strtol(text, nullptr, 10);
    return value > 0 && value < 10000000 ? static_cast<int>(value) : fallback;
}

bool isShipImage(const std::string& name) {
    return name == "cell_ship128.png" || name == "cell_ship_ball128.png" || name == "cell_ship_up128.png" ||
           name == "cell_ship_down128.png" || name == "cell_ship_left128.png" || name == "cell_ship_right128.png";
}

class GestureSoakTest : public NavGuiTest {
protected:
    // The scene against the model; a message naming the first difference, or "".
    std::string sceneDifference() {
        QVNavModelBoard* model = board();
        const bool solved = model->getIsSolved();
        for (int i = 0; i < model->getCellsCount(); ++i) {
            const int v = model->getCellCurrent(i);
            const std::string image = imageAt(i);
            const bool ok = (v == QVNavCellValue::Empty && image.empty()) || (qvnav::isWater(v) && image == "cell_water128.png") ||
                            (qvnav::isShip(v) && isShipImage(image));
            if (!ok) return "cell " + std::to_string(i) + " value " + std::to_string(v) + " shows '" + image + "'";
            const int mark = model->getCellPencilmark(i);
            const bool markShown = layer(10)->getChildByTag(i) != nullptr;
            if (!solved && markShown != (mark != 0)) return "mark of cell " + std::to_string(i);
        }
        if (layer(4)->getChildrenCount() > static_cast<size_t>(model->getCellsCount())) return "extra cell sprites";
        const int rows = model->getRowsCount(), cols = model->getColsCount();
        for (int index = 0; index < rows + cols; ++index) {
            const bool isRow = index < rows;
            const int line = isRow ? index : index - rows;
            bool full = true;
            int ships = 0;
            for (int k = 0; k < (isRow ? cols : rows); ++k) {
                const int v = model->getCellCurrent(isRow ? cell(line, k) : cell(k, line));
                if (v == QVNavCellValue::Empty) full = false;
                if (qvnav::isShip(v)) ++ships;
            }
            const int hint = isRow ? model->getHintValueForRow(line) : model->getHintValueForCol(line);
            const eng::Color3B colour = hintColour(index);
            bool ok;
            if (!full) {
                ok = same(colour, QVNavGuiBoard::kShipColor);
            } else if (!view_->getIsCompletedLinesOn()) {
                ok = same(colour, QVNavGuiBoard::kCompletedLineColor);
            } else if (ships != hint) {
                ok = same(colour, QVNavGuiBoard::kConflictColor);
            } else {
                ok = same(colour, QVNavGuiBoard::kConflictColor) || same(colour, QVNavGuiBoard::kCompletedLineColor);
            }
            if (!ok) return "hint " + std::to_string(index);
        }
        if (model->getIsInGroupUpdate()) return "a history group left open";
        // Nothing is stale: the model's ship lists are those of the board as it is, and
        // drawing every cell afresh changes no node's image, tint, scale or place.
        const size_t ships = model->getShipsCurrent()->count();
        const int completed = model->getCompletedShipsCellsIndexes()->count();
        model->findoutCurrentCompletedShip();
        if (model->getShipsCurrent()->count() != ships || model->getCompletedShipsCellsIndexes()->count() != completed) {
            return "the ship lists were out of date";
        }
        const std::string before = cellsLook();
        for (int i = 0; i < model->getCellsCount(); ++i) view_->updateCell(i);
        const std::string after = cellsLook();
        if (before != after) return "a stale cell node: " + firstDifference(before, after);
        if (view_->getPlacingShipLength() == 0 && layer(9)->getChildrenCount() != 0) return "a veil without placing";
        return "";
    }

    // Every cell node's image, tint, scale and place.
    std::string cellsLook() {
        std::string look;
        for (int i = 0; i < board()->getCellsCount(); ++i) {
            eng::Sprite* sprite = cellSprite(i);
            char text[160];
            if (sprite) {
                const eng::Color3B c = sprite->getColor();
                std::snprintf(text, sizeof text, "%d:%s/%d,%d,%d/%.3f/%.1f,%.1f;", i, imageAt(i).c_str(), c.r, c.g,
                              c.b, sprite->getScale(), sprite->getPosition().x, sprite->getPosition().y);
            } else {
                std::snprintf(text, sizeof text, "%d:-;", i);
            }
            look += text;
        }
        return look;
    }
    static std::string firstDifference(const std::string& a, const std::string& b) {
        size_t k = 0;
        while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
        const size_t start = a.rfind(';', k) == std::string::npos ? 0 : a.rfind(';', k) + 1;
        return a.substr(start, 60) + " became " + b.substr(start, 60);
    }

    // The current values and marks, to compare whole boards.
    std::string boardState() {
        std::string state = grid() + "|";
        for (int i = 0; i < board()->getCellsCount(); ++i) state += static_cast<char>('0' + board()->getCellPencilmark(i));
        return state;
    }
};

TEST_F(GestureSoakTest, SceneFollowsTheModelAndTheHistoryUndoesToItsStart) {
    const int gestures = envInt("NAVORA_SOAK_GESTURES", 150);
    const unsigned seed = static_cast<unsigned>(envInt("NAVORA_SOAK_SEED", 11));
    const Picture solution = ship_test::randomSolution(8, 8, {4, 3, 3, 2, 2, 2, 1, 1, 1, 1}, seed, 10);
    openPuzzle(solution);
    makeView();
    std::mt19937 random(seed);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int rows = board()->getRowsCount(), cols = board()->getColsCount();
    auto anyCell = [&]() { return centreOf(pick(rows), pick(cols)); };

    // The board the history starts from: the opened one, then each restart's cleared board.
    std::string start = boardState();
    std::string lastGesture = "open";
    for (int g = 0; g < gestures && !board()->getIsSolved(); ++g) {
        const int kind = pick(100);
        if (kind < 30) {
            lastGesture = "tap";
            tap(anyCell());
        } else if (kind < 36) {
            lastGesture = "hint tap";
            tap(pick(2) ? hintPoint(pick(rows), cols) : hintPoint(rows, pick(cols)));
        } else if (kind < 44) {
            lastGesture = "press";
            press(anyCell());
        } else if (kind < 62) {
            lastGesture = "drag";
            std::vector<Point> path{anyCell()};
            const int steps = 1 + pick(6);
            for (int k = 0; k < steps; ++k) path.push_back(anyCell());
            drag(path, pick(3) == 0);
        } else if (kind < 67) {
            lastGesture = "panel";
            const long length = view_->getShipsPanel()->allKeys()[static_cast<size_t>(pick(
                static_cast<int>(view_->getShipsPanel()->count())))];
            if (pick(2)) {
                tap(panelShipPoint(static_cast<int>(length)));
            } else {
                const Point from = panelShipPoint(static_cast<int>(length));
                down(from);
                tick(0.3f);
                tick(0.3f);
                for (int k = 0; k < 4; ++k) {
                    tick(0.016f);
                    moveTo(anyCell());
                }
                up(anyCell());
            }
        } else if (kind < 80) {
            lastGesture = "undo";
            eng::NotificationCenter::getInstance()->postNotification(NOTIFY_ACTION_UNDO);
        } else if (kind < 88) {
            lastGesture = "redo";
            eng::NotificationCenter::getInstance()->postNotification(NOTIFY_ACTION_REDO);
        } else if (kind < 93) {
            const char* keys[] = {QVNavGuiBoard::SETTINGS_AUTOFILL, QVNavGuiBoard::SETTINGS_COMPLETED_LINES,
                                  QVNavGuiBoard::SETTINGS_LEFT_HANDED};
            lastGesture = "setting";
            setSetting(keys[pick(3)], pick(2) == 1);
        } else if (kind < 96) {
            lastGesture = "pencil-mark mode";
            eng::NotificationCenter::getInstance()->postNotification(NOTIFY_ACTION_PENCILMARKS_TOGGLE);
        } else if (kind < 98) {
            lastGesture = "check";
            eng::NotificationCenter::getInstance()->postNotification(NOTIFY_ACTION_CHECK_PUZZLE);
        } else {
            lastGesture = "restart";
            eng::NotificationCenter::getInstance()->postNotification(NOTIFY_ACTION_RESTART);
            // The history starts again from the cleared board (auto-fill adds its step).
            start.clear();
        }
        settle();
        if (start.empty()) {
            int steps = 0;
            while (board()->hasUndo()) {
                eng::NotificationCenter::getInstance()->postNotification(NOTIFY_ACTION_UNDO);
                ++steps;
            }
            start = boardState();
            for (int k = 0; k < steps; ++k) eng::NotificationCenter::getInstance()->postNotification(NOTIFY_ACTION_REDO);
            settle();
        }
        const std::string difference = sceneDifference();
        ASSERT_EQ(difference, "") << "after gesture " << g << " (" << lastGesture << ")";
        if (g % 25 == 0) render();
    }
    // Undo of the whole history gives back its start, and the scene follows.
    while (board()->hasUndo()) eng::NotificationCenter::getInstance()->postNotification(NOTIFY_ACTION_UNDO);
    settle();
    EXPECT_EQ(boardState(), start);
    EXPECT_EQ(sceneDifference(), "");
}

}  // namespace
}  // namespace navgui_test
