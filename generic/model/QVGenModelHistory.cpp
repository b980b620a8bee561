#include "generic/model/QVGenModelHistory.h"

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
    auto* files = eng::FileUtils::getInstance();
    // Read and parse an existing file.
    if (!filePath_.empty() && files->isFileExist(filePath_)) {
        std::string text;
        files->getContents(filePath_, &text);
        pugi::xml_document document;
        // Parsed in the text read, which lives as long as the document.
        pugi::xml_parse_result result =
            document.load_buffer_inplace(&text[0], text.size(), pugi::parse_default);
        if (result) {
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
        } else {
            eng::log(eng::LOG_WARN, QVAppBaseUtils::getLogTag().c_str(),
                     "QVGenModelHistory::init -> data file %s load error. %s", filePath_.c_str(),
                     result.description());
        }
    }
    // No file, or one that could not be read: an empty history.
    if (!entries_) {
        entries_ = eng::Array::create();
        position_ = 0;
    }
    // Nothing to write yet.
    dirty_ = false;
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

void QVGenModelHistory::save() {
    if (filePath_.empty()) return;
    pugi::xml_document document;
    encodeDocument(&document);
    if (eng::XmlFile::writeAtomically(filePath_, document, "\t", pugi::format_default,
                                      expectedTextSize())) {
        dirty_ = false;
    } else {
        eng::log(eng::LOG_ERROR, QVAppBaseUtils::getLogTag().c_str(),
                 "QVGenModelHistory::save -> data file %s write error", filePath_.c_str());
    }
}

void QVGenModelHistory::onClosing(eng::Ref* /*notification*/) {
    if (dirty_) save();
}

void QVGenModelHistory::clearHistoryForPuzzle(const std::string& puzzleId) {
    // The identifier becomes part of a file name; one that could leave the writable
    // directory names no file.
    if (puzzleId.empty() || !QVAppBaseUtils::isSafePuzzleId(puzzleId)) return;
    auto* files = eng::FileUtils::getInstance();
    const std::string path = files->getWritablePath() + puzzleId + ".history";
    if (files->isFileExist(path)) files->removeFile(path);
}
