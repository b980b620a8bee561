// Opening a puzzle whose documents are hostile: lists far longer than the board, dimensions past
// the board limit, a history payload nested thousands of levels deep, a history near the size
// the reader accepts. Each is opened and closed (the save and the history written back) as the
// application does it; the time is set against pugixml's bare parse of the same bytes measured
// in the same run.
//
// Counters: peak_MB is the memory the opening and closing take at their peak, measured in a
// child process of its own (peak resident size less what it had before); peak_x_size is that
// over the documents' size; written_MB is what the closing wrote.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"
#include "engine/sched/Clock.h"
#include "generic/app/QVAppUtils.h"
#include "generic/app/QVGenPuzzle.h"
#include "generic/model/QVGenModelBoard.h"
#include "generic/model/QVGenModelNotifications.h"
#include "navora/app/QVNavPuzzleFactory.h"
#include "navora/records/QVNavShipGrid.h"

namespace {

using Clock = std::chrono::steady_clock;

// One process-wide environment: a host that names the family, a manual clock, a data directory.
struct Environment {
    eng::ScopedInProcessHost host;
    eng::ScopedManualClock clock{1700000000.0};
    std::string root;
    std::string directory;
    Environment() {
        host.registerMethod("com/quovelle/generic/GenAppUtils", "getFamilyName", "()Ljava/lang/String;",
                            [](const eng::HostArgs&) { return eng::HostValue::ofText("navora"); });
        char pattern[] = "/tmp/bench_hostile.XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) std::abort();
        root = made;
        eng::FileUtils::getInstance()->setWritablePath(root);
        QVNavPuzzleFactory::initSharedFactory();
        directory = QVAppUtils::getDataDir("NAVT1")->getString();
        eng::FileUtils::getInstance()->createDirectory(directory);
        // The readers warn about every hostile document; that is not what is measured.
        eng::setLogSink([](const eng::LogLine&) {});
    }
    ~Environment() {
        QVGenPuzzle::closeMainPuzzle();
        const std::string command = "rm -rf '" + root + "'";
        if (std::system(command.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", root.c_str());
    }
};

Environment& environment() {
    static Environment env;
    return env;
}

// A puzzle document of family NAV, variant T, serial 1: `source` as the source text, a
// placement of `rows` x `cols` (row-major indexes) and the dimensions given.
std::string puzzleDocument(const std::string& source, int rows, int cols, const std::string& width,
                           const std::string& height) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\"?>\n<puzzle><header><serialNumber>1</serialNumber>"
        << "<formatVersion major=\"1\" minor=\"0\"/><code family=\"NAV\" variant=\"T\" model=\"m\"/></header>"
        << "<data><source>" << source << "</source><placement>";
    for (int r = 0; r < rows; ++r) {
        out << "<row y=\"" << r << "\">";
        for (int c = 0; c < cols; ++c) out << (c ? " " : "") << r * cols + c;
        out << "</row>";
    }
    out << "</placement><dimensions width=\"" << width << "\" height=\"" << height << "\"/></data></puzzle>\n";
    return out.str();
}

// "1 1 1 ..." of about `bytes` bytes.
std::string manyTokens(size_t bytes) {
    std::string text;
    text.reserve(bytes);
    while (text.size() + 2 <= bytes) text += "1 ";
    return text;
}

// A 10 x 10 puzzle with one ship.
std::string smallPuzzle() {
    std::string source;
    for (int i = 0; i < 100; ++i) source += (i ? " " : "") + std::string(i == 0 ? "2" : "1");
    return puzzleDocument(source, 10, 10, "10", "10");
}

std::string saveDocument(const std::string& source) {
    return "<?xml version=\"1.0\"?>\n<ssavn:save xmlns:ssavn=\"x/xsd/puzzle/save\"><header><time firstSave=\"\" "
           "lastSave=\"\" total=\"5\"/><flags solved=\"false\"/><code familyRef=\"NAV\" variantRef=\"T\" "
           "memberRef=\"\" serial=\"1\"/></header><data><source>" +
           source + "</source><pencilMarks>0</pencilMarks></data></ssavn:save>\n";
}

std::string deepPayloadHistory(int levels) {
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        open += "<a>";
        close += "</a>";
    }
    return "<?xml version=\"1.0\"?>\n<history position=\"1\"><node dataType=\"default\" cellIndex=\"5\" "
           "fromValue=\"1\" toValue=\"0\" class=\"CellHistoryNode\"><data>" +
           open + close + "</data></node></history>\n";
}

// Pairs of entries that each set a cell to water and back, `bytes` long in all.
std::string longHistory(size_t bytes) {
    std::string text = "<?xml version=\"1.0\"?>\n<history position=\"-1\">\n";
    const std::string pair =
        "\t<node dataType=\"default\" cellIndex=\"5\" fromValue=\"0\" toValue=\"1\" class=\"CellHistoryNode\" />\n"
        "\t<node dataType=\"default\" cellIndex=\"5\" fromValue=\"1\" toValue=\"0\" class=\"CellHistoryNode\" />\n";
    text.reserve(bytes + pair.size());
    while (text.size() + pair.size() + 16 < bytes) text += pair;
    return text + "</history>\n";
}

struct Documents {
    std::string puzzle, save, history;
    size_t bytes() const { return puzzle.size() + save.size() + history.size(); }
};

void writeFile(const std::string& path, const std::string& text) {
    eng::FileUtils::getInstance()->removeFile(path + ".unreadable");
    if (text.empty()) {
        eng::FileUtils::getInstance()->removeFile(path);
        return;
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

void place(const Documents& documents) {
    const std::string& dir = environment().directory;
    writeFile(dir + "/caf.xml", documents.puzzle);
    writeFile(dir + "/save.xml", documents.save);
    writeFile(dir + "/queue.xml", documents.history);
}

size_t fileSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return in ? static_cast<size_t>(in.tellg()) : 0;
}

// Opens the puzzle, plays one move (so that the history is written too) and closes it as the
// application does; returns the bytes written.
size_t openAndClose() {
    const std::string& dir = environment().directory;
    auto parameters = eng::Dictionary::create();
    parameters->setObject(eng::String::create("NAVT1").get(), PUZZLE_PARAM_CAF_ID);
    parameters->setObject(eng::String::create(dir + "/caf.xml").get(), PUZZLE_PARAM_CAF_XML);
    parameters->setObject(eng::String::create(dir + "/save.xml").get(), PUZZLE_PARAM_SAVE_XML);
    QVGenPuzzle* puzzle = QVGenPuzzle::loadPuzzle(parameters.get());
    if (QVGenModelBoard* board = puzzle ? puzzle->getBoard() : nullptr) {
        const int last = board->getCellsCount() - 1;
        board->setCellCurrent(last, board->getCellCurrent(last) == QVNavCellValue::Water ? qvnav::toInt(QVNavCellValue::Empty) : qvnav::toInt(QVNavCellValue::Water), true, nullptr);
    }
    eng::NotificationCenter::getInstance()->postNotification(NOTIFY_SYSTEM_APP_CLOSING);
    QVGenPuzzle::closeMainPuzzle();
    return fileSize(dir + "/save.xml") + fileSize(dir + "/queue.xml");
}

long statusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size());
    return 0;
}

// The peak of one opening and closing in a child process: peak resident size less what the
// child had when it started.
double peakMegabytes() {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        // Free memory the parent kept would otherwise take the child's allocations without
        // showing in its resident size: hand it back, then start the peak from here.
        ::malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = statusKilobytes("VmRSS:");
        openAndClose();
        const long peak = statusKilobytes("VmHWM:") - before;
        if (::write(pipeEnds[1], &peak, sizeof peak) != sizeof peak) ::_exit(2);
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    long peak = -1;
    if (::read(pipeEnds[0], &peak, sizeof peak) != sizeof peak) peak = -1;
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return peak / 1024.0;
}

void measure(benchmark::State& state, const std::function<Documents()>& make) {
    environment();
    const Documents documents = make();
    // The baseline: pugixml's parse of the same bytes.
    const auto parseStart = Clock::now();
    for (const std::string* text : {&documents.puzzle, &documents.save, &documents.history}) {
        pugi::xml_document parsed;
        parsed.load_buffer(text->data(), text->size());
    }
    const double parseSeconds = std::chrono::duration<double>(Clock::now() - parseStart).count();
    double openSeconds = 0;
    size_t written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        place(documents);
        state.ResumeTiming();
        const auto start = Clock::now();
        written = openAndClose();
        openSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    place(documents);
    const double peak = peakMegabytes();
    const double megabytes = static_cast<double>(documents.bytes()) / (1024.0 * 1024.0);
    state.counters["size_MB"] = megabytes;
    state.counters["peak_MB"] = peak;
    state.counters["peak_x_size"] = peak / megabytes;
    state.counters["written_MB"] = static_cast<double>(written) / (1024.0 * 1024.0);
    state.counters["open_s"] = openSeconds / static_cast<double>(state.iterations());
    state.counters["x_parse"] = openSeconds / static_cast<double>(state.iterations()) / parseSeconds;
}

constexpr size_t kTokenBytes = 18u << 20;

void BM_PuzzleSourceLongerThanItsBoard(benchmark::State& state) {
    measure(state, [] { return Documents{puzzleDocument(manyTokens(kTokenBytes), 10, 10, "10", "10"), "", ""}; });
}
void BM_PuzzleSourceOnTheLargestBoard(benchmark::State& state) {
    measure(state, [] { return Documents{puzzleDocument(manyTokens(kTokenBytes), 0, 0, "1000", "1000"), "", ""}; });
}
void BM_PuzzleDimensionsPastTheLimit(benchmark::State& state) {
    measure(state, [] {
        return Documents{puzzleDocument(manyTokens(kTokenBytes), 0, 0, "100000", "100000"), "", ""};
    });
}
void BM_PuzzleOf60MegabytesOfTokens(benchmark::State& state) {
    measure(state, [] { return Documents{puzzleDocument(manyTokens(60u << 20), 0, 0, "1000", "1000"), "", ""}; });
}
// Markup as dense as it gets: every four bytes an element, which pugixml keeps as a node.
void BM_PuzzleOfManyElements(benchmark::State& state) {
    measure(state, [] {
        std::string document = smallPuzzle();
        std::string elements;
        elements.reserve(kTokenBytes);
        while (elements.size() < kTokenBytes) elements += "<x/>";
        document.insert(document.find("<source>"), elements);
        return Documents{document, "", ""};
    });
}
void BM_SaveSourceLongerThanItsBoard(benchmark::State& state) {
    measure(state, [] { return Documents{smallPuzzle(), saveDocument(manyTokens(kTokenBytes)), ""}; });
}
void BM_HistoryPayloadNested9000Levels(benchmark::State& state) {
    measure(state, [] { return Documents{smallPuzzle(), "", deepPayloadHistory(9000)}; });
}
void BM_HistoryOf60Megabytes(benchmark::State& state) {
    measure(state, [] { return Documents{smallPuzzle(), "", longHistory(60u << 20)}; });
}

BENCHMARK(BM_PuzzleSourceLongerThanItsBoard)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PuzzleSourceOnTheLargestBoard)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PuzzleDimensionsPastTheLimit)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PuzzleOf60MegabytesOfTokens)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PuzzleOfManyElements)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SaveSourceLongerThanItsBoard)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_HistoryPayloadNested9000Levels)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_HistoryOf60Megabytes)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
