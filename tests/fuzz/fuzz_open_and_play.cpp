// Opens a puzzle from an arbitrary puzzle document and an arbitrary save document, the way
// the application delegate does, then plays a few moves through the model's operations and
// sometimes closes (writing the save and the history).
//
// Input: puzzle document, a NUL byte, save document, a NUL byte, moves (two bytes each).
// Without the separators the whole input is the puzzle document.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"
#include "engine/platform/XmlFile.h"
#include "engine/sched/Clock.h"
#include "generic/app/QVGenPuzzle.h"
#include "generic/format/QVGenFormatDimensions.h"
#include "generic/model/QVGenModelNotifications.h"
#include "navora/solver/QVNavHint.h"
#include "navora/model/QVNavModelBoard.h"
#include "navora/model/QVNavShipListFollower.h"
#include "navora/app/QVNavPuzzleFactory.h"
#include "tests/fuzz/FuzzChecks.h"

namespace {

struct Environment {
    eng::ManualClock clock{1000000000.0};
    eng::InProcessHost host;
    std::string directory;

    Environment() {
        eng::Clock::setCurrent(&clock);
        host.registerMethod("com/quovelle/generic/GenAppUtils", "getFamilyName",
                            "()Ljava/lang/String;",
                            [](const eng::HostArgs&) { return eng::HostValue::ofText("navora"); });
        eng::JavaBridge::setBackend(&host);
        char pattern[] = "/tmp/fuzz_open_and_play-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) std::abort();
        directory = made;
        eng::FileUtils::getInstance()->setWritablePath(directory);
        QVNavPuzzleFactory::initSharedFactory();
        // Readers complain about damaged documents all the time; keep the output quiet.
        eng::setLogSink([](const eng::LogLine&) {});
        std::atexit(&Environment::removeDirectory);
    }
    std::string cafPath() const { return directory + "/caf.xml"; }
    std::string savePath() const { return directory + "/save.xml"; }

    static void removeDirectory();
};

Environment& environment();

void Environment::removeDirectory() {
    Environment& env = environment();
    // Only the two documents live here: the history's directory is never made.
    std::remove(env.cafPath().c_str());
    std::remove(env.savePath().c_str());
    std::remove((env.savePath() + ".unreadable").c_str());
    rmdir(env.directory.c_str());
}

// The inputs need no crash safety, and an fsync per run would slow the fuzzer down.
void writePlain(const std::string& path, const std::string& text) {
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
}

Environment& environment() {
    static Environment* env = new Environment();
    return *env;
}

void play(QVGenPuzzle* puzzle, QVNavModelBoard* board, const uint8_t* moves, size_t size,
          eng::ManualClock& clock) {
    const int cells = board->getCellsCount();
    const int rows = board->getRowsCount();
    const int cols = board->getColsCount();
    int done = 0;
    for (size_t i = 0; i + 1 < size && done < 48; i += 2, ++done) {
        const uint8_t op = moves[i] % 13;
        const uint8_t arg = moves[i + 1];
        // Cells are addressed by row and column, as the view does; now and then off the board.
        const int row = rows > 0 ? (arg >> 4) % (rows + 1) - (arg & 1) : 0;
        const int col = cols > 0 ? (arg & 0x0f) % (cols + 1) : 0;
        const int index = board->getCellIndex(row, col);
        switch (op) {
            case 0: case 1: case 2:
                if (cells > 0) board->setCellCurrent(index, arg % 3, true, nullptr);
                break;
            case 3: board->setCellPencilmark(index, arg % 3, true); break;
            case 4: board->startHistoryGroup(); break;
            case 5: board->endHistoryGroup(); break;
            case 6: board->openHistoryGroup(); break;
            case 7: board->undo((arg & 1) != 0); break;
            case 8: board->redo(); break;
            case 9: if ((arg & 7) == 0) board->clear(); else if ((arg & 7) == 1) board->solve(); break;
            case 10: puzzle->setPlayTimePaused((arg & 1) != 0); break;
            case 11: clock.advance(arg); break;
            case 12:
                if ((arg & 3) == 0) {
                    eng::NotificationCenter::getInstance()->postNotification(NOTIFY_SYSTEM_APP_CLOSING);
                }
                break;
        }
    }
    while (board->getIsInGroupUpdate()) board->endHistoryGroup();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Environment& env = environment();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t first = input.find('\0');
    const size_t second = first == std::string::npos ? std::string::npos : input.find('\0', first + 1);
    const std::string puzzleText = input.substr(0, first);
    const std::string saveText =
        first == std::string::npos ? std::string() : input.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    const std::string moves = second == std::string::npos ? std::string() : input.substr(second + 1);

    const std::string cafPath = env.cafPath();
    const std::string savePath = env.savePath();
    writePlain(cafPath, puzzleText);
    if (first == std::string::npos) {
        eng::FileUtils::getInstance()->removeFile(savePath);
    } else {
        writePlain(savePath, saveText);
    }

    auto parameters = eng::Dictionary::create();
    parameters->setObject(eng::String::create("fuzz").get(), PUZZLE_PARAM_CAF_ID);
    parameters->setObject(eng::String::create(cafPath).get(), PUZZLE_PARAM_CAF_XML);
    parameters->setObject(eng::String::create(savePath).get(), PUZZLE_PARAM_SAVE_XML);
    QVGenPuzzle* puzzle = nullptr;
    size_t openingPeak = 0;
    {
        fuzz::HeapMeter meter;
        puzzle = QVGenPuzzle::loadPuzzle(parameters.get());
        openingPeak = meter.peakBytes();
    }
    if (puzzle) {
        if (auto* board = dynamic_cast<QVNavModelBoard*>(puzzle->getBoard())) {
            // The board is sized by its dimensions, never by a list, and within the limit;
            // opening takes memory in proportion to the documents and to the board.
            pugi::xml_node dimensions = puzzle->getPuzzleCaf().first_child().child("data").child("dimensions");
            const int width = dimensions.attribute("width").as_int(0);
            const int height = dimensions.attribute("height").as_int(0);
            fuzz::check(board->getCellsCount() <= QVGenFormatDimensions::cellsOf(width, height));
            fuzz::check(board->getRowsCount() <= QVGenFormatDimensions::kMaxSide &&
                        board->getColsCount() <= QVGenFormatDimensions::kMaxSide);
            fuzz::check(openingPeak <= fuzz::readMemoryBound(size) + 1024 * static_cast<size_t>(board->getCellsCount()));
            QVNavShipListFollower follower(board);
            play(puzzle, board, reinterpret_cast<const uint8_t*>(moves.data()), moves.size(),
                 env.clock);
            (void)puzzle->getPlayTime();
            // The save holds a few bytes per cell and per mark, whatever the documents held.
            const std::string saved = eng::XmlFile::text(puzzle->getSavedPuzzle(), "\t", pugi::format_indent);
            fuzz::check(saved.size() <= 8 * static_cast<size_t>(board->getCellsCount()) + 4096 +
                                            board->getPencilmarks()->count() * 16);
            // The explained hint on whatever the documents and the moves left (small boards
            // only, so each input stays quick).
            if (board->getCellsCount() <= 400) (void)QVNavHint::jsonForBoard(board);
        }
    }
    // Nothing survives the run: the next input starts from a closed puzzle.
    QVGenPuzzle::closeMainPuzzle();
    return 0;
}
