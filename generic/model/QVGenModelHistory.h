#pragma once
// The undo history: a list of entries with a cursor, kept across runs of the application in
// "queue.xml" in the puzzle's directory.
#include <string>

#include <pugixml.hpp>

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "generic/model/QVGenModelHistoryNode.h"

class QVGenModelHistory : public eng::Ref {
public:
    QVGenModelHistory() = default;
    ~QVGenModelHistory() override;

    // The history of the open puzzle, loaded from its directory. Without an open puzzle (or
    // when its identifier names no directory) the history has no file: it starts empty and
    // is never written.
    static eng::RefPtr<QVGenModelHistory> create();
    // The history kept in "queue.xml" of `dataDirectory`; an empty text means no file.
    static eng::RefPtr<QVGenModelHistory> createWithDataDirectory(const std::string& dataDirectory);

    virtual int getPosition() const { return position_; }
    // One entry from a "node" element; its "class" attribute chooses the kind.
    virtual eng::RefPtr<QVGenModelHistoryNode> decodeHistoryNode(pugi::xml_node node,
                                                                 eng::RefPtr<eng::String>* error);
    // One entry into a "node" element, "class" last.
    virtual void encodeHistoryNode(QVGenModelHistoryNode* entry, pugi::xml_node node);

    // Places `node` at the position and drops every entry that could have been redone.
    void add(QVGenModelHistoryNode* node);
    // Drops the entries at and after the position.
    void trim();
    // The entry stepped back over, or null. Borrowed: the list still holds it.
    QVGenModelHistoryNode* undo();
    // The entry stepped forward over, or null. Borrowed: the list still holds it.
    QVGenModelHistoryNode* redo();
    bool hasUndo() const;
    bool hasRedo() const;
    // Empties the history.
    void reset();
    // The last done entry.
    QVGenModelHistoryNode* peek() const { return peekAfter(-1); }
    // The entry at position + offset, or null outside the list.
    QVGenModelHistoryNode* peekAfter(int offset) const;
    int getLength() const;
    // Writes "queue.xml" and clears the dirty flag (kept when the file could not be written,
    // so the next closing tries again).
    void save();
    // Saves when something changed since the last write, unless its owner writes it.
    void onClosing(eng::Ref* notification);
    // The open puzzle writes its history together with its save, so that the two always
    // match on disk: the history then leaves the closing to it.
    void setWrittenByOwner(bool byOwner) { writtenByOwner_ = byOwner; }
    bool getWrittenByOwner() const { return writtenByOwner_; }
    // The text save() would write (older entries dropped when it would be too large to be
    // read again); false when even that cannot be made small enough.
    bool textForWriting(std::string* text);
    // The owner wrote textForWriting(): nothing is left to save.
    void markWritten() { dirty_ = false; }

    // The history does not belong to the board it was opened with: its file is kept aside
    // (as an unreadable one is) and the history starts empty, so nothing is replayed into
    // the wrong board. `why` goes into the warning.
    void setAside(const std::string& why);

    // Drops the entry at `index` and every one after it; the position becomes `index`.
    // `why` goes into the warning.
    void dropFrom(int index, const std::string& why);

    // The most entries kept. Far below what fills the largest file the history can read
    // again (about 100 bytes an entry); past it the oldest entries go, a tenth of the limit
    // at once so the log says so rarely.
    static constexpr int kMaxEntries = 100000;
    static constexpr int kEntriesKeptWhenFull = kMaxEntries - kMaxEntries / 10;

    // Deletes the history file of the older storage ("<writable path><id>.history").
    static void clearHistoryForPuzzle(const std::string& puzzleId);

    bool getIsDirty() const { return dirty_; }
    // Where the history is kept; empty when it has no file.
    const std::string& getFilePath() const { return filePath_; }
    // The document save() writes, as text.
    std::string serialize();
    const eng::Array* getEntries() const { return entries_.get(); }

protected:
    // Observes the closing notifications and loads the file.
    bool init();

private:
    void load();
    // Reads the entries and the position from a parsed document.
    void decodeDocument(const pugi::xml_document& document);
    // Drops the oldest done entries until at most `keep` remain, cutting only between
    // whole groups where it can, and logs how many went and why.
    void dropOldestEntries(int keep, const char* why);
    // The document's text for writing; when it would be larger than the history can be read
    // again, older entries are dropped until it fits.
    std::string textThatCanBeReadAgain();
    // The history document: the position and one node per entry.
    void encodeDocument(pugi::xml_document* document);
    // What the document's text is expected to take, reserved before it is written.
    size_t expectedTextSize() const;

    int position_ = -1;
    eng::RefPtr<eng::Array> entries_;
    bool dirty_ = false;
    bool writtenByOwner_ = false;
    std::string filePath_;
};
