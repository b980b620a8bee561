// Loads an arbitrary "queue.xml", checks that what it writes loads back the same, and
// replays the entries on a small board (undo everything, redo everything).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/base/Value.h"
#include "engine/platform/Log.h"
#include "engine/platform/XmlFile.h"
#include "generic/model/QVGenModelBoard.h"
#include "generic/model/QVGenModelHistory.h"
#include "tests/fuzz/FuzzChecks.h"

namespace {

// A 3x3 board of the generic kind, filled as a game board fills it.
class FuzzBoard : public QVGenModelBoard {
public:
    static eng::RefPtr<FuzzBoard> make() {
        auto board = eng::makeRef<FuzzBoard>();
        board->init(nullptr, nullptr);
        for (int i = 0; i < 9; ++i) {
            board->solutionValues_->addObject(eng::Integer::create(i % 3).get());
            auto empty = eng::Integer::create(-1);
            board->initialValues_->addObject(empty.get());
            board->currentValues_->addObject(empty.get());
        }
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) board->setCellIndex(r * 3 + c, r, c);
        board->calculateSolvedCellsCount();
        return board;
    }
    bool countsAgree() const {
        int solved = 0, filled = 0;
        for (int i = 0; i < getCellsCount(); ++i) {
            if (getCellCurrent(i) == getCellSolution(i)) ++solved;
            if (getCellCurrent(i) != nullValue() && getCellCurrent(i) != emptyValue()) ++filled;
        }
        return solved == solvedCount_ && filled == filledCount_;
    }
};

// One scratch directory for the whole run, removed when the fuzzer exits.
struct ScratchDirectory {
    std::string path;
    ScratchDirectory() {
        char pattern[] = "/tmp/fuzz_history.XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) abort();
        path = made;
    }
    ~ScratchDirectory() {
        unlink((path + "/queue.xml").c_str());
        unlink((path + "/queue.xml.unreadable").c_str());
        rmdir(path.c_str());
    }
};

const std::string& directory() {
    static const ScratchDirectory scratch;
    return scratch.path;
}

// A plain write: the crash-safe one syncs to disk, which would make the runs slow.
void writeFile(const std::string& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::LogCapture quiet;
    const std::string path = directory() + "/queue.xml";
    writeFile(path, data, size);

    eng::RefPtr<QVGenModelHistory> history;
    std::string written;
    {
        // Reading and writing back take memory in proportion to the file, and the text
        // written is never much larger than what was read: no depth of nesting makes it grow
        // with the square of the input, and it can always be read again.
        fuzz::HeapMeter meter;
        history = QVGenModelHistory::createWithDataDirectory(directory());
        if (history->getPosition() < 0 || history->getPosition() > history->getLength()) abort();
        written = history->serialize();
        fuzz::check(meter.peakBytes() <= fuzz::readMemoryBound(size));
    }
    fuzz::check(written.size() <= fuzz::writtenBound(size));
    fuzz::check(written.size() <= eng::XmlFile::maxDocumentBytes());

    // What the history writes loads back as the same history.
    writeFile(path, written.data(), written.size());
    auto again = QVGenModelHistory::createWithDataDirectory(directory());
    if (again->getLength() != history->getLength() || again->getPosition() != history->getPosition())
        abort();
    if (again->serialize() != written) abort();

    // Replayed on a board, whatever the entries name, the counts stay right.
    auto board = FuzzBoard::make();
    QVGenModelHistory* boardHistory = board->getHistory();
    for (const auto& entry : *history->getEntries())
        boardHistory->add(static_cast<QVGenModelHistoryNode*>(entry.get()));
    for (int steps = 0; board->hasUndo() && steps < 100000; ++steps) board->undo(false);
    if (!board->countsAgree()) abort();
    for (int steps = 0; board->hasRedo() && steps < 100000; ++steps) board->redo();
    if (!board->countsAgree()) abort();
    board->openHistoryGroup();
    board->setCellCurrent(0, 2, true, nullptr);
    board->endHistoryGroup();
    board->undo(true);
    if (!board->countsAgree()) abort();
    return 0;
}
