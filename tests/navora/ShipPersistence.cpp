/*
 * Sets up a puzzle directory and drives the main puzzle through opening, saving and reset. The
 * constructor prepares the host answer, writable path, factory and document before open() can load
 * anything. The main puzzle is shared by the process, so one PuzzleFiles should be in use at a
 * time.
 */
#include "tests/navora/ShipPersistence.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "generic/app/QVAppUtils.h"
#include "generic/app/QVGenPuzzle.h"
#include "generic/model/QVGenModelNotifications.h"
#include "navora/app/QVNavPuzzleFactory.h"
#include "tests/support/TestSupport.h"

namespace ship_test {

namespace {
// The identity of the puzzles ShipGrid writes: family NAV, variant T, serial number 1.
const char* const kPuzzleId = "NAVT1";
}  // namespace

PuzzleFiles::PuzzleFiles(const std::string& writablePath, const Picture& solution) {
    QVAppUtils::resetHostAnswers();
    host_.registerMethod("com/quovelle/generic/GenAppUtils", "getFamilyName", "()Ljava/lang/String;",
                         [](const eng::HostArgs&) { return eng::HostValue::ofText("navora"); });
    auto* files = eng::FileUtils::getInstance();
    files->setWritablePath(writablePath);
    QVNavPuzzleFactory::initSharedFactory();
    directory_ = QVAppUtils::getDataDir(kPuzzleId)->getString();
    files->createDirectory(directory_);
    eng_test::writeFile(directory_ + "/caf.xml", puzzleXml(solution));
}

PuzzleFiles::~PuzzleFiles() {
    // Runs before the members are destroyed, so the puzzle closes while the host and the manual
    // clock still exist.
    QVGenPuzzle::closeMainPuzzle();
    QVAppUtils::resetHostAnswers();
}

// The save path is passed even when no save exists yet. Returns null when no puzzle loads or its
// board is of another type.
QVNavModelBoard* PuzzleFiles::open() {
    auto parameters = eng::Dictionary::create();
    parameters->setObject(eng::String::create(kPuzzleId).get(), PUZZLE_PARAM_CAF_ID);
    parameters->setObject(eng::String::create(directory_ + "/caf.xml").get(), PUZZLE_PARAM_CAF_XML);
    parameters->setObject(eng::String::create(savePath()).get(), PUZZLE_PARAM_SAVE_XML);
    QVGenPuzzle* puzzle = QVGenPuzzle::loadPuzzle(parameters.get());
    return puzzle ? dynamic_cast<QVNavModelBoard*>(puzzle->getBoard()) : nullptr;
}

// The main puzzle stays loaded, so the board can be played on and saved again.
void PuzzleFiles::close() {
    eng::NotificationCenter::getInstance()->postNotification(NOTIFY_SYSTEM_APP_CLOSING);
}

void PuzzleFiles::removeAll() {
    // Closed first, so no file is removed under an open puzzle.
    QVGenPuzzle::closeMainPuzzle();
    auto* files = eng::FileUtils::getInstance();
    for (const std::string& path : {savePath(), historyPath()}) {
        files->removeFile(path);
        files->removeFile(path + ".unreadable");
    }
}

}  // namespace ship_test
