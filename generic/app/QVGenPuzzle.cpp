#include "generic/app/QVGenPuzzle.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/event/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/XmlFile.h"
#include "engine/sched/Clock.h"
#include "generic/app/QVAppUtils.h"
#include "generic/app/QVGenPuzzleFactory.h"
#include "generic/format/QVGenFormatData.h"
#include "generic/format/QVGenFormatDimensions.h"
#include "generic/model/QVGenModelHistory.h"
#include "generic/model/QVGenModelNotifications.h"
#include "generic/model/QVGenModelUpdateNotification.h"

const char* const PUZZLE_PARAM_CAF_XML = "cafXml";
const char* const PUZZLE_PARAM_SAVE_XML = "gameXml";
const char* const PUZZLE_PARAM_CAF_ID = "caf";
const char* const PUZZLE_PARAM_VOLUME = "volume";
const char* const PUZZLE_PARAM_INDEX = "index";

namespace {

// The main puzzle; the slot owns one reference.
eng::RefPtr<QVGenPuzzle>& mainPuzzleSlot() {
    static eng::RefPtr<QVGenPuzzle> slot;
    return slot;
}

eng::RefPtr<eng::String> attributeText(pugi::xml_node node, const char* name) {
    pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? eng::String::create(attribute.as_string("")) : nullptr;
}

}  // namespace

QVGenPuzzle::QVGenPuzzle() = default;

QVGenPuzzle::~QVGenPuzzle() {
    // A puzzle that goes away is not saved; it only stops listening.
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    unlockPuzzleDirectory();
    eng::RefPtr<QVGenPuzzle>& slot = mainPuzzleSlot();
    // Only reachable when someone let go of a reference it did not own; never release twice.
    if (slot.get() == this) slot.detach();
    if (QVGenModelOpenPuzzle::current() == this) QVGenModelOpenPuzzle::install(nullptr);
}

QVGenPuzzle* QVGenPuzzle::loadPuzzle(eng::Dictionary* parameters) {
    eng::RefPtr<QVGenPuzzle>& slot = mainPuzzleSlot();
    // The old puzzle goes first, so that it is gone (and has let go of its files) before the
    // new one reads them. It is not saved here: the closing notifications did that.
    slot = nullptr;
    slot = eng::makeRef<QVGenPuzzle>();
    QVGenModelOpenPuzzle::install(slot.get());
    // Kept alive while it opens; the caller borrows whatever is the main puzzle afterwards.
    eng::RefPtr<QVGenPuzzle> puzzle = slot;
    puzzle->injectParams(parameters);
    return mainPuzzleSlot().get();
}

QVGenPuzzle* QVGenPuzzle::mainPuzzle() { return mainPuzzleSlot().get(); }

void QVGenPuzzle::closeMainPuzzle() { mainPuzzleSlot() = nullptr; }

bool QVGenPuzzle::injectParams(eng::Dictionary* parameters) {
    if (lockPuzzleDirectory(parameters)) {
        readPuzzleDocument(parameters);
        readSaveDocument(parameters);
    } else {
        // Opened as a puzzle whose documents could not be read: nothing is read, and
        // nothing is written on closing.
        puzzleCaf.reset();
        puzzleSave.reset();
        saveXmlPath = eng::String::create("");
    }
    matchSerialNumbers();
    takeIdentity(parameters);
    readRecords();
    startPlayClock();
    createBoard();
    return isSolved;
}

void QVGenPuzzle::readRecordsOnly(eng::Dictionary* parameters) {
    readPuzzleDocument(parameters);
    saveXmlPath = eng::String::create("");
    takeIdentity(parameters);
    readRecords();
}

namespace {
std::string directoryOfPath(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}
}  // namespace

bool QVGenPuzzle::lockPuzzleDirectory(eng::Dictionary* parameters) {
    unlockPuzzleDirectory();
    openRefusal.clear();
    const std::string savePath = parameters ? parameters->valueForKey(PUZZLE_PARAM_SAVE_XML) : std::string();
    // Without a save there is nothing to write, and nothing to share.
    if (savePath.empty()) return true;
    const std::string directory = directoryOfPath(savePath);
    std::string why;
    directoryLock = eng::FileUtils::getInstance()->lockDirectory(directory, &why);
    if (directoryLock >= 0) {
        // A save and history whose renames a crash interrupted are put in place before either
        // is read.
        eng::FileUtils::getInstance()->completeInterruptedWrites(directory);
        return true;
    }
    if (why.empty()) return true;  // no directory to lock: the reads below say what is missing
    openRefusal = "the puzzle directory " + directory + " " + why;
    eng::log(eng::LOG_ERROR, QVAppUtils::getLogTag().c_str(), "QVGenPuzzle::injectParams -> %s; not opened",
             openRefusal.c_str());
    return false;
}

void QVGenPuzzle::unlockPuzzleDirectory() {
    if (directoryLock >= 0) eng::FileUtils::getInstance()->unlockDirectory(directoryLock);
    directoryLock = -1;
}

void QVGenPuzzle::readPuzzleDocument(eng::Dictionary* parameters) {
    const std::string tag = QVAppUtils::getLogTag();
    // Nothing of a document read before stays.
    puzzleCaf.reset();
    puzzleSave.reset();
    // A missing file is logged; it then reads as an empty document.
    const std::string path = parameters ? parameters->valueForKey(PUZZLE_PARAM_CAF_XML) : std::string();
    if (!eng::FileUtils::getInstance()->isFileExist(path))
        eng::log(eng::LOG_ERROR, tag.c_str(), "File not found %s", path.c_str());
    // A damaged document must not pass for a puzzle: on any failure it holds nothing at all.
    const eng::XmlFile::ReadResult result = eng::XmlFile::read(path, &puzzleCaf);
    if (!result.read()) {
        pugi::xml_parse_result empty;
        empty.status = pugi::status_no_document_element;
        const std::string why = result.unreadable() ? result.reason : empty.description();
        eng::log(eng::LOG_ERROR, tag.c_str(), "QVGenPuzzle::injectParams -> CAF file %s load error. %s",
                 path.c_str(), why.c_str());
    }
}

void QVGenPuzzle::readSaveDocument(eng::Dictionary* parameters) {
    // The save document, when there is one; the path is kept for writing on closing.
    saveXmlPath = eng::String::create(parameters ? parameters->valueForKey(PUZZLE_PARAM_SAVE_XML)
                                                 : std::string());
    const std::string& path = saveXmlPath->getString();
    if (path.empty()) return;
    // A save that cannot be read is kept aside, and the puzzle opens as unplayed.
    QVAppUtils::readOwnDocument(path, &puzzleSave, "QVGenPuzzle::injectParams -> save file");
}

void QVGenPuzzle::matchSerialNumbers() {
    // A save of another puzzle (its serial number differs) is dropped.
    pugi::xml_node saveRoot = puzzleSave.document_element();
    if (!saveRoot) return;
    const std::string puzzleSerial =
        puzzleCaf.document_element().child("header").child("serialNumber").text().as_string("");
    pugi::xml_attribute saveSerial = saveRoot.child("header").child("code").attribute("serial");
    if (!saveSerial || puzzleSerial != saveSerial.value()) {
        eng::log(eng::LOG_WARN, QVAppUtils::getLogTag().c_str(), "Save + Caf mismatch. Removing saved data");
        puzzleSave.reset();
    }
}

void QVGenPuzzle::takeIdentity(eng::Dictionary* parameters) {
    // The identifier the host named the puzzle by, "caf.xml" when it gave none.
    cafID = nullptr;
    auto* given = parameters ? dynamic_cast<eng::String*>(parameters->objectForKey(PUZZLE_PARAM_CAF_ID))
                             : nullptr;
    cafID = given ? eng::RefPtr<eng::String>(given) : eng::String::create("caf.xml");
    // The family, variant, model and serial number from the puzzle document's header.
    family = nullptr;
    variant = nullptr;
    model = nullptr;
    serialNumber = nullptr;
    pugi::xml_node header = puzzleCaf.document_element().child("header");
    pugi::xml_node code = header.child("code");
    family = attributeText(code, "family");
    variant = attributeText(code, "variant");
    model = attributeText(code, "model");
    pugi::xml_node serial = header.child("serialNumber");
    if (serial) serialNumber = eng::String::create(serial.text().as_string(""));
}

void QVGenPuzzle::readRecords() {
    const std::string tag = QVAppUtils::getLogTag();
    // The records, made through the shared factory.
    puzzleType = nullptr;
    saveType = nullptr;
    puzzleRecordRead = false;
    QVGenPuzzleFactory* factory = QVGenPuzzleFactory::getSharedFactory();
    if (!factory) {
        eng::log(eng::LOG_ERROR, tag.c_str(), "QVGenPuzzle::injectParams -> no game factory installed");
        return;
    }
    puzzleType = factory->createFormatPuzzle();
    saveType = factory->createFormatSave();
    if (!puzzleType || !saveType) return;
    // The puzzle record from the puzzle document, the save record from the save; the saved total is the play time so far.
    eng::RefPtr<eng::String> error;
    if (puzzleType->fromXML(puzzleCaf.document_element(), &error)) {
        puzzleRecordRead = true;
        if (pugi::xml_node saveRoot = puzzleSave.document_element()) {
            // The save's lists are read no further than the puzzle's board can use.
            const QVGenFormatDimensions* dimensions = getData() ? getData()->getDimensions() : nullptr;
            if (dimensions)
                saveType->setCellLimit(QVGenFormatDimensions::cellsOf(dimensions->getWidth(), dimensions->getHeight()));
            eng::RefPtr<eng::String> saveError;
            // The core's own save of a board with nothing more to store reads as what it is;
            // only a damaged one is worth a warning.
            if (!saveType->fromXML(saveRoot, &saveError) && !saveType->isCompleteDespite(saveRoot, saveError.get()))
                eng::log(eng::LOG_WARN, tag.c_str(), "Puzzle Save XML parse failed: %s",
                         saveError ? saveError->getCString() : "");
        }
        // A damaged or foreign total below zero counts as no time played.
        playTime = std::max<int64_t>(0, saveType->getTotal());
    } else {
        eng::log(eng::LOG_WARN, tag.c_str(), "Puzzle CAF XML parse failed: %s",
                 error ? error->getCString() : "");
    }
}

void QVGenPuzzle::startPlayClock() { restartPlayClock(); }

eng::RefPtr<eng::String> QVGenPuzzle::getPuzzleId() const {
    // Without all three parts there is no identity to name a directory by.
    if (!family || !variant || !serialNumber) return eng::String::create("");
    if (family->length() > kMaxIdentityPartLength || variant->length() > kMaxIdentityPartLength ||
        serialNumber->length() > kMaxIdentityPartLength)
        return eng::String::create("");
    return eng::String::createWithFormat("%s%s%s", family->getCString(), variant->getCString(),
                                         serialNumber->getCString());
}

QVGenFormatHeader* QVGenPuzzle::getHeader() const {
    return puzzleType ? puzzleType->getHeader() : nullptr;
}

QVGenFormatData* QVGenPuzzle::getData() const { return puzzleType ? puzzleType->getData() : nullptr; }

// --------------------------------------------------------------------------------------------
// The open puzzle's life: its board, the play clock, saving.

const char* const QVGenPuzzle::SAVE_NAMESPACE = "quovelle.com/xsd/puzzle/save";

// Lengths of play are measured on the steady clock: a date set forward while the player plays
// must not count as played time.
int64_t QVGenPuzzle::now() { return eng::Clock::current().steadyWholeSeconds(); }

void QVGenPuzzle::createBoard() {
    // A puzzle opened again starts over with a new board and new observations.
    board = nullptr;
    eng::NotificationCenter* center = eng::NotificationCenter::getInstance();
    center->removeAllObservers(this);
    // The game's board from the shared factory, made from the records.
    if (QVGenPuzzleFactory* factory = QVGenPuzzleFactory::getSharedFactory()) {
        eng::RefPtr<QVGenModelBoard> made = factory->createModelBoard();
        if (made) {
            made->init(getData(), saveType.get());
            board = made;
        }
    }
    // The puzzle follows the board's changes and saves on closing.
    center->addObserver(this, &QVGenPuzzle::onPuzzleChanged, NOTIFY_CELL_CHANGED);
    center->addObserver(this, &QVGenPuzzle::onPuzzleChanged, NOTIFY_HINT_CHANGED);
    center->addObserver(this, &QVGenPuzzle::onPuzzleChanged, NOTIFY_CLEARED);
    center->addObserver(this, &QVGenPuzzle::onPuzzleChanged, NOTIFY_SOLVED);
    center->addObserver(this, &QVGenPuzzle::onPuzzleClosed, NOTIFY_SYSTEM_APP_CLOSING);
    center->addObserver(this, &QVGenPuzzle::onPuzzleClosed, NOTIFY_SYSTEM_PUZZLE_CLOSING);
    // The history is written with the save, on the puzzle's closing.
    if (board && board->getHistory()) board->getHistory()->setWrittenByOwner(true);
    // A solved puzzle opens with its clock stopped at the saved total.
    isSolved = board && board->getIsSolved();
    playTimePaused = isSolved;
}

void QVGenPuzzle::restartPlayClock() {
    playTimeStart = now();
    playTimeLastReading = playTimeStart;
}

int64_t QVGenPuzzle::secondsSinceClockStart() const {
    // A clock set back (by the player, the network time, a scripted host) moves the start back
    // as far, so that the seconds counted so far stay counted and the next ones count at once:
    // played time never shrinks or goes negative.
    const int64_t current = now();
    if (current < playTimeLastReading) playTimeStart -= playTimeLastReading - current;
    playTimeLastReading = current;
    return std::max<int64_t>(0, current - playTimeStart);
}

namespace {
// Played seconds go as far as the save document's "total" can say, and stay there.
int64_t saturatedPlayTime(int64_t gathered, int64_t more) {
    const int64_t most = QVGenPuzzle::kMaxPlayTime;
    if (gathered >= most || more >= most - gathered) return most;
    return gathered + more;
}
}  // namespace

int64_t QVGenPuzzle::getPlayTime() const {
    if (playTimePaused || isSolved) return std::min(playTime, kMaxPlayTime);
    return saturatedPlayTime(playTime, secondsSinceClockStart());
}

void QVGenPuzzle::setPlayTimePaused(bool paused) {
    if (paused == playTimePaused) return;
    playTimePaused = paused;
    // The time played until now is gathered when the clock stops; a solved puzzle's clock never ran.
    if (paused && !isSolved) {
        playTime = saturatedPlayTime(playTime, secondsSinceClockStart());
    } else {
        restartPlayClock();
    }
    // Playing again is a change worth saving, unless the board is cleared or solved.
    if (!paused && board && !board->getIsCleared() && !board->getIsSolved()) isNeedSave = true;
    eng::NotificationCenter::getInstance()->postNotification(NOTIFY_PAUSE_CHANGED);
}

void QVGenPuzzle::onPuzzleChanged(eng::Ref* notification) {
    auto* update = dynamic_cast<QVGenModelUpdateNotification*>(notification);
    const std::string name =
        update && update->getName() ? update->getName()->getString() : std::string();
    // Every change is worth saving.
    isNeedSave = true;
    if (name == NOTIFY_CLEARED) {
        // A cleared board starts its clock again from zero.
        playTime = 0;
        restartPlayClock();
        playTimePaused = false;
    } else if (name == NOTIFY_SOLVED) {
        // The solution was revealed: no play time counts.
        playTime = 0;
        playTimePaused = true;
    } else if (!isSolved && board && board->getIsSolved()) {
        // The player has just solved the puzzle.
        playTime = saturatedPlayTime(playTime, secondsSinceClockStart());
        playTimePaused = true;
    } else {
        // Any other change means the player is playing: a stopped clock starts again, and
        // a puzzle that is being played has been played for at least a second.
        if (playTime <= 0 && playTimePaused) playTime = 1;
        setPlayTimePaused(false);
    }
    // The solved flag follows the board.
    isSolved = board && board->getIsSolved();
}

const pugi::xml_document& QVGenPuzzle::getSavedPuzzle() {
    // A fresh save record, filled from the board.
    saveType = nullptr;
    if (QVGenPuzzleFactory* factory = QVGenPuzzleFactory::getSharedFactory()) {
        saveType = factory->createFormatSave();
    }
    const bool cleared = board && board->getIsCleared();
    // The board writes its state; a cleared board has played no time.
    if (saveType && board) board->update(saveType.get());
    if (saveType && cleared) saveType->setTotal(0);
    isNeedSave = false;
    // The document is made afresh with the save namespace.
    puzzleSave.reset();
    pugi::xml_node root = puzzleSave.append_child("ssavn:save");
    root.append_attribute("xmlns:ssavn") = SAVE_NAMESPACE;
    if (saveType) saveType->toXML(root);
    // A cleared board is saved as the empty form.
    if (cleared) {
        root.remove_child("data");
        root.append_child("data").append_child("empty");
    }
    return puzzleSave;
}

void QVGenPuzzle::onPuzzleClosed(eng::Ref*) {
    const std::string path = saveXmlPath ? saveXmlPath->getString() : std::string();
    const std::string tag = QVAppUtils::getLogTag();
    // Another process has the puzzle open: it alone writes its documents.
    if (!openRefusal.empty()) return;
    // A puzzle whose document could not be read shows an empty board: writing that board
    // would put a blank save over the player's progress, which must outlive a damaged file.
    if (!puzzleRecordRead) {
        eng::log(eng::LOG_WARN, tag.c_str(),
                 "QVGenPuzzle::onPuzzleClosed -> puzzle document not read; save file %s left as it was",
                 path.c_str());
        return;
    }
    // The copy is what goes to the file; the puzzle keeps its own document.
    pugi::xml_document copy;
    copy.reset(getSavedPuzzle());
    const std::string text = eng::XmlFile::text(copy, "\t", pugi::format_indent);
    std::string why;
    if (writeSaveAndHistory(text, &why)) {
        lastSaveError.clear();
        return;
    }
    // Nothing was replaced: the old save and history still match, and the next closing
    // tries again.
    lastSaveError = why;
    isNeedSave = true;
    eng::log(eng::LOG_ERROR, tag.c_str(), "QVGenPuzzle::onPuzzleClosed -> save file %s write error: %s",
             path.c_str(), why.c_str());
}

bool QVGenPuzzle::writeSaveAndHistory(const std::string& saveText, std::string* why) {
    const std::string path = saveXmlPath ? saveXmlPath->getString() : std::string();
    if (path.empty()) {
        *why = "no save file named";
        return false;
    }
    // A document the next open could not read is never written over one it can.
    if (saveText.size() > eng::XmlFile::maxDocumentBytes()) {
        *why = "the save is too large to be read again";
        return false;
    }
    auto* files = eng::FileUtils::getInstance();
    std::vector<eng::FileUtils::FileContent> documents{{path, saveText}};
    QVGenModelHistory* history = board ? board->getHistory() : nullptr;
    const bool historyToWrite = history && history->getIsDirty() && !history->getFilePath().empty();
    if (historyToWrite) {
        std::string historyText;
        if (!history->textForWriting(&historyText)) {
            *why = "the history is too large to be read again";
            return false;
        }
        documents.push_back({history->getFilePath(), std::move(historyText)});
    }
    bool written;
    if (documents.size() == 1 || directoryOfPath(documents[0].path) == directoryOfPath(documents[1].path)) {
        written = files->writeFilesTogether(documents, why);
    } else {
        // Two directories cannot commit together: the history goes first, and the save
        // follows only once the history it fits is on disk.
        written = files->writeFileAtomically(documents[1].path, documents[1].content, why) &&
                  files->writeFileAtomically(documents[0].path, documents[0].content, why);
    }
    if (written && historyToWrite) history->markWritten();
    return written;
}
