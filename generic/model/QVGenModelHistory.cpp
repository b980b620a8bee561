#include "generic/model/QVGenModelHistory.h"

#include <algorithm>
#include <cstring>

#include "engine/event/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/XmlFile.h"
#include "generic/base/QVAppBaseUtils.h"
#include "generic/model/QVGenModelCellHistoryNode.h"
#include "generic/model/QVGenModelNotifications.h"
#include "generic/model/QVGenModelOpenPuzzle.h"

namespace {

const char* const kCellHistoryNodeClass = "CellHistoryNode";
const char* const kHistoryNodeClass = "HistoryNode";

// The directory of the open puzzle, or empty when there is none to write into.
std::string openPuzzleDataDirectory() {
    QVGenModelOpenPuzzle* puzzle = QVGenModelOpenPuzzle::current();
    if (!puzzle) return {};
    eng::RefPtr<eng::String> id = puzzle->getPuzzleId();
    if (!id) return {};
    eng::RefPtr<eng::String> directory = QVAppBaseUtils::getDataDir(id->getString());
    return directory ? directory->getString() : std::string();
}

}  // namespace

QVGenModelHistory::~QVGenModelHistory() {
    // A dirty history is not written here: only the closing notifications save it.
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
}

eng::RefPtr<QVGenModelHistory> QVGenModelHistory::create() {
    return createWithDataDirectory(openPuzzleDataDirectory());
}

eng::RefPtr<QVGenModelHistory> QVGenModelHistory::createWithDataDirectory(
    const std::string& dataDirectory) {
    auto history = eng::makeRef<QVGenModelHistory>();
    if (!dataDirectory.empty()) history->filePath_ = dataDirectory + "/queue.xml";
    history->init();
    return history;
}

bool QVGenModelHistory::init() {
    auto* center = eng::NotificationCenter::getInstance();
    center->addObserver(this, &QVGenModelHistory::onClosing, NOTIFY_SYSTEM_APP_CLOSING);
    center->addObserver(this, &QVGenModelHistory::onClosing, NOTIFY_SYSTEM_PUZZLE_CLOSING);
    load();
    return true;
}

void QVGenModelHistory::load() {
    // The path was made from the open puzzle's directory when the history was created.
    // Read and parse an existing file; one that cannot be read is kept aside.
    pugi::xml_document document;
    if (!filePath_.empty() &&
        QVAppBaseUtils::readOwnDocument(filePath_, &document, "QVGenModelHistory::init -> data file").read())
        decodeDocument(document);
    // No file, or one that could not be read: an empty history.
    if (!entries_) {
        entries_ = eng::Array::create();
        position_ = 0;
    }
    // Nothing to write yet, unless the file held more than is kept: a file written before
    // the history was bounded is cut, and the next closing writes the shorter one.
    dirty_ = false;
    if (getLength() > kMaxEntries) dropOldestEntries(kEntriesKeptWhenFull, "more than kept");
}

void QVGenModelHistory::decodeDocument(const pugi::xml_document& document) {
    auto entries = eng::Array::create();
    pugi::xml_node root = document.first_child();
    for (pugi::xml_node node = root.child("node"); node; node = node.next_sibling("node")) {
        // An entry with missing attributes stays, with what it could read.
        eng::RefPtr<eng::String> error;
        eng::RefPtr<QVGenModelHistoryNode> entry = decodeHistoryNode(node, &error);
        if (entry) entries->addObject(entry.get());
    }
    const int stored = root.attribute("position").as_int(0);
    const size_t count = entries->count();
    // A negative or too large position means every entry is done.
    position_ = static_cast<unsigned>(stored) < count ? stored : static_cast<int>(count);
    entries_ = entries;
}

void QVGenModelHistory::setAside(const std::string& why) {
    const std::string tag = QVAppBaseUtils::getLogTag();
    const std::string aside =
        filePath_.empty() ? std::string() : eng::FileUtils::getInstance()->keepAside(filePath_);
    eng::log(eng::LOG_WARN, tag.c_str(), "QVGenModelHistory::init -> data file %s does not fit the board (%s); %s",
             filePath_.c_str(), why.c_str(),
             aside.empty() ? "history dropped" : ("kept as " + aside).c_str());
    entries_ = eng::Array::create();
    position_ = 0;
    dirty_ = false;
}

void QVGenModelHistory::dropFrom(int index, const std::string& why) {
    if (index < 0 || index > getLength()) return;
    const int dropped = getLength() - index;
    position_ = index;
    trim();
    dirty_ = true;
    eng::log(eng::LOG_WARN, QVAppBaseUtils::getLogTag().c_str(),
             "QVGenModelHistory::init -> data file %s runs ahead of the board (%s); the last %d entries dropped",
             filePath_.c_str(), why.c_str(), dropped);
}

namespace {
// Group depth change of one entry: +1 for a start marker, -1 for an end marker.
int depthChange(const eng::Ref* object) {
    auto* entry = static_cast<const QVGenModelHistoryNode*>(object);
    if (entry->isDataType(HISTORY_GROUP_START)) return 1;
    if (entry->isDataType(HISTORY_GROUP_END)) return -1;
    return 0;
}
}  // namespace

void QVGenModelHistory::dropOldestEntries(int keep, const char* why) {
    const int length = getLength();
    if (length <= keep || position_ <= 0) return;
    // Only done entries go, so redo stays as it was; the cut falls after a whole outermost
    // group when one ends in reach, so undo never meets half a group.
    const int wanted = std::min(length - keep, position_);
    int cut = -1;
    int depth = 0;
    for (int i = 0; i < position_; ++i) {
        depth += depthChange(entries_->objectAtIndex(static_cast<size_t>(i)));
        if (depth <= 0 && i + 1 >= wanted) {
            cut = i + 1;
            break;
        }
    }
    if (cut < 0) cut = wanted;
    auto kept = eng::Array::createWithCapacity(static_cast<size_t>(length - cut));
    for (int i = cut; i < length; ++i) kept->addObject(entries_->objectAtIndex(static_cast<size_t>(i)));
    entries_ = kept;
    position_ -= cut;
    dirty_ = true;
    eng::log(eng::LOG_WARN, QVAppBaseUtils::getLogTag().c_str(),
             "QVGenModelHistory -> %d oldest entries dropped (%s), %d kept", cut, why, getLength());
}

eng::RefPtr<QVGenModelHistoryNode> QVGenModelHistory::decodeHistoryNode(
    pugi::xml_node node, eng::RefPtr<eng::String>* error) {
    // The class chooses the kind. The format knows only the two classes; any other (or
    // none) is read as a plain entry, so the list keeps its length and the stored position
    // keeps its meaning.
    // "class" is written last: looked up by name only when it is not there.
    pugi::xml_attribute classAttribute = node.last_attribute();
    if (std::strcmp(classAttribute.name(), "class") != 0) classAttribute = node.attribute("class");
    const char* className = classAttribute.as_string("");
    eng::RefPtr<QVGenModelHistoryNode> entry;
    if (std::strcmp(className, kCellHistoryNodeClass) == 0)
        entry = eng::makeRef<QVGenModelCellHistoryNode>();
    else
        entry = eng::makeRef<QVGenModelHistoryNode>();
    // What the entry could not read is reported through `error`; it is kept anyway.
    entry->initWithCoder(node, error);
    return entry;
}

void QVGenModelHistory::encodeHistoryNode(QVGenModelHistoryNode* entry, pugi::xml_node node) {
    if (!entry) return;
    entry->encodeWithCoder(node);
    const bool isCell = dynamic_cast<QVGenModelCellHistoryNode*>(entry) != nullptr;
    node.append_attribute("class").set_value(isCell ? kCellHistoryNodeClass : kHistoryNodeClass);
}

void QVGenModelHistory::add(QVGenModelHistoryNode* node) {
    if (!node || !entries_) return;
    entries_->insertObject(node, static_cast<size_t>(position_));
    ++position_;
    trim();
    dirty_ = true;
    // The history must stay small enough to be read again.
    if (getLength() > kMaxEntries) dropOldestEntries(kEntriesKeptWhenFull, "the history is full");
}

void QVGenModelHistory::trim() {
    if (!entries_) return;
    const size_t keep = position_ > 0 ? static_cast<size_t>(position_) : 0;
    if (entries_->count() <= keep) return;
    while (entries_->count() > keep) entries_->removeLastObject();
    dirty_ = true;
}

QVGenModelHistoryNode* QVGenModelHistory::undo() {
    if (!hasUndo()) return nullptr;
    dirty_ = true;
    --position_;
    return static_cast<QVGenModelHistoryNode*>(entries_->objectAtIndex(static_cast<size_t>(position_)));
}

QVGenModelHistoryNode* QVGenModelHistory::redo() {
    if (!hasRedo()) return nullptr;
    dirty_ = true;
    auto* entry =
        static_cast<QVGenModelHistoryNode*>(entries_->objectAtIndex(static_cast<size_t>(position_)));
    ++position_;
    return entry;
}

bool QVGenModelHistory::hasUndo() const { return entries_ && position_ > 0; }

bool QVGenModelHistory::hasRedo() const {
    return entries_ && position_ >= 0 && static_cast<size_t>(position_) < entries_->count();
}

void QVGenModelHistory::reset() {
    position_ = 0;
    trim();
}

QVGenModelHistoryNode* QVGenModelHistory::peekAfter(int offset) const {
    if (!entries_) return nullptr;
    const long index = static_cast<long>(position_) + offset;
    if (index < 0 || static_cast<size_t>(index) >= entries_->count()) return nullptr;
    return static_cast<QVGenModelHistoryNode*>(entries_->objectAtIndex(static_cast<size_t>(index)));
}

int QVGenModelHistory::getLength() const {
    return entries_ ? static_cast<int>(entries_->count()) : 0;
}

void QVGenModelHistory::encodeDocument(pugi::xml_document* document) {
    // The root carries the position, and holds one "node" per entry, in list order.
    pugi::xml_node root = document->append_child("history");
    root.append_attribute("position").set_value(position_);
    if (entries_) {
        for (const auto& object : *entries_)
            encodeHistoryNode(static_cast<QVGenModelHistoryNode*>(object.get()),
                              root.append_child("node"));
    }
}

size_t QVGenModelHistory::expectedTextSize() const {
    // About 100 bytes per entry.
    return 64 + 100 * static_cast<size_t>(getLength());
}

std::string QVGenModelHistory::serialize() {
    // Tab indentation and the default declaration: the bytes pugixml's save_file writes.
    pugi::xml_document document;
    encodeDocument(&document);
    return eng::XmlFile::text(document, "\t", pugi::format_default, expectedTextSize());
}

std::string QVGenModelHistory::textThatCanBeReadAgain() {
    std::string text = serialize();
    // Entries carrying payloads can make even a bounded list too large: older entries go
    // until the text fits, in proportion to how far it is over, at least one each round.
    const size_t limit = eng::XmlFile::maxDocumentBytes();
    while (text.size() > limit && position_ > 0) {
        const double share = static_cast<double>(limit) / static_cast<double>(text.size());
        const int keep = std::min(getLength() - 1, static_cast<int>(getLength() * share * 0.9));
        dropOldestEntries(std::max(0, keep), "too large to be read again");
        text = serialize();
    }
    return text;
}

bool QVGenModelHistory::textForWriting(std::string* text) {
    *text = textThatCanBeReadAgain();
    return text->size() <= eng::XmlFile::maxDocumentBytes();
}

void QVGenModelHistory::save() {
    if (filePath_.empty()) return;
    std::string text;
    std::string why = "too large to be read again";
    // The writer refuses what is still too large: the file on disk stays as it was.
    if (textForWriting(&text) && eng::FileUtils::getInstance()->writeFileAtomically(filePath_, text, &why)) {
        dirty_ = false;
    } else {
        eng::log(eng::LOG_ERROR, QVAppBaseUtils::getLogTag().c_str(),
                 "QVGenModelHistory::save -> data file %s write error: %s", filePath_.c_str(), why.c_str());
    }
}

void QVGenModelHistory::onClosing(eng::Ref* /*notification*/) {
    if (dirty_ && !writtenByOwner_) save();
}

void QVGenModelHistory::clearHistoryForPuzzle(const std::string& puzzleId) {
    // The identifier becomes part of a file name; one that could leave the writable
    // directory names no file.
    if (puzzleId.empty() || !QVAppBaseUtils::isSafePuzzleId(puzzleId)) return;
    auto* files = eng::FileUtils::getInstance();
    const std::string path = files->getWritablePath() + puzzleId + ".history";
    if (files->isFileExist(path)) files->removeFile(path);
}
