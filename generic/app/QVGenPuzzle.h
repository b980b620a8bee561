#pragma once
// The open puzzle: its two documents (the puzzle document "caf.xml" and the save document
// "save.xml"), its identity, the game's records made through the shared factory, its model
// board and its play clock. Exactly one puzzle is open at a time, the main puzzle.
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "generic/format/QVGenFormatData.h"
#include "generic/format/QVGenFormatHeader.h"
#include "generic/format/QVGenFormatPuzzle.h"
#include "generic/format/QVGenFormatSave.h"
#include "generic/model/QVGenModelBoard.h"
#include "generic/model/QVGenModelOpenPuzzle.h"

// Keys of the load parameters.
extern const char* const PUZZLE_PARAM_CAF_XML;   // path of the puzzle document
extern const char* const PUZZLE_PARAM_SAVE_XML;  // path of the save document
extern const char* const PUZZLE_PARAM_CAF_ID;    // the identifier the host named the puzzle by
extern const char* const PUZZLE_PARAM_VOLUME;
extern const char* const PUZZLE_PARAM_INDEX;

// The main puzzle is installed as the model's open puzzle while it is the main puzzle.
class QVGenPuzzle : public eng::Ref, public QVGenModelOpenPuzzle {
public:
    QVGenPuzzle();
    ~QVGenPuzzle() override;

    virtual QVGenFormatPuzzle* getPuzzleType() const { return puzzleType.get(); }
    virtual QVGenFormatSave* getSaveType() const { return saveType.get(); }
    virtual QVGenModelBoard* getBoard() const { return board.get(); }
    virtual bool getIsSolved() const { return isSolved; }
    virtual bool getIsNeedSave() const { return isNeedSave; }
    // The document nodes of the parsed documents.
    virtual pugi::xml_node getPuzzleCaf() const { return puzzleCaf; }
    virtual pugi::xml_node getPuzzleSave() const { return puzzleSave; }
    virtual eng::String* getCafID() const { return cafID.get(); }
    virtual eng::String* getFamily() const { return family.get(); }
    virtual eng::String* getVariant() const { return variant.get(); }
    virtual eng::String* getModel() const { return model.get(); }
    virtual eng::String* getSerialNumber() const { return serialNumber.get(); }
    virtual bool getPlayTimePaused() const { return playTimePaused; }
    // Stops (true) or restarts (false) the play clock; posts NOTIFY_PAUSE_CHANGED when the
    // state changes. The application delegate pauses when the application goes to the
    // background; the ship view pauses while it shows the player's errors.
    virtual void setPlayTimePaused(bool paused);

    // Lets go of the main puzzle (without saving it), opens a new one from `parameters` and
    // makes it the main puzzle, which the returned pointer borrows.
    static QVGenPuzzle* loadPuzzle(eng::Dictionary* parameters);
    // The main puzzle, or null before the first loadPuzzle.
    static QVGenPuzzle* mainPuzzle();
    // Lets go of the main puzzle without saving it (process shutdown, tests).
    static void closeMainPuzzle();

    // Opens the documents named by `parameters` and takes the identity and the records from
    // them. No failure stops the opening: what cannot be read is logged and left empty.
    // Returns the solved state.
    bool injectParams(eng::Dictionary* parameters);
    // The documents, identity and records only, for a puzzle that is looked at and not played
    // (an import): no board, so no history is loaded (the one of the open puzzle least of
    // all), and nothing observes or writes anything.
    void readRecordsOnly(eng::Dictionary* parameters);
    // family + variant + serial number, the name the host knows the puzzle by; the empty text
    // when a part is missing or longer than 100 characters.
    eng::RefPtr<eng::String> getPuzzleId() const override;
    // The puzzle record's header and data (null when there is no puzzle record).
    QVGenFormatHeader* getHeader() const override;
    QVGenFormatData* getData() const;

    // --- While the puzzle is open ---------------------------------------------------------
    // Seconds played: the time gathered so far, plus the time since the clock last started
    // while it runs (it runs unless paused or solved). Whole seconds of the engine's clock.
    // At most kMaxPlayTime, the most the save document holds.
    int64_t getPlayTime() const override;
    static constexpr int64_t kMaxPlayTime = 2147483647;
    // Builds the save document from the board's current state (into the document the save
    // was read into) and returns it. Clears the need to save.
    const pugi::xml_document& getSavedPuzzle();
    // Observer of the board's cell, hint, cleared and solved notifications: keeps the play
    // clock and the solved and need-save flags in step with the board.
    void onPuzzleChanged(eng::Ref* notification);
    // Observer of the closing notifications: writes the save document to its path. Written
    // on every closing, changed or not; a failed write is logged and leaves the old file.
    void onPuzzleClosed(eng::Ref* notification);

    // Why the last closing could not write the save and its history (both are then left as
    // they were, and the next closing tries again); empty when it wrote them, or before the
    // first closing.
    const std::string& getLastSaveError() const { return lastSaveError; }
    // Why the puzzle was not opened although its documents may be fine: another process
    // has it open ("… is open in another process"). Empty when it opened. A refused puzzle
    // reads and writes nothing.
    const std::string& getOpenRefusal() const { return openRefusal; }

    // Namespace of the save document's root element.
    static const char* const SAVE_NAMESPACE;

    // Longest family, variant or serial number that still gives an identity.
    static constexpr size_t kMaxIdentityPartLength = 100;

private:
    // The loading steps, in order.
    // Holds the puzzle directory's lock for as long as the puzzle is open; false (and the
    // refusal set) when another process holds it.
    bool lockPuzzleDirectory(eng::Dictionary* parameters);
    void unlockPuzzleDirectory();
    void readPuzzleDocument(eng::Dictionary* parameters);
    void readSaveDocument(eng::Dictionary* parameters);
    void matchSerialNumbers();
    void takeIdentity(eng::Dictionary* parameters);
    void readRecords();
    void startPlayClock();
    void createBoard();
    // Whole seconds of the engine's clock.
    static int64_t now();
    // Starts the clock's count from now.
    void restartPlayClock();
    // Whole seconds the running clock has counted since it last started; never negative.
    int64_t secondsSinceClockStart() const;

    eng::RefPtr<QVGenFormatPuzzle> puzzleType;
    eng::RefPtr<QVGenFormatSave> saveType;
    eng::RefPtr<QVGenModelBoard> board;
    bool isSolved = false;
    bool isNeedSave = false;
    // The puzzle document was read into its record. A puzzle that never opened has no
    // board worth saving, and its closing must leave the player's save as it is.
    bool puzzleRecordRead = false;
    pugi::xml_document puzzleCaf;
    pugi::xml_document puzzleSave;
    eng::RefPtr<eng::String> cafID;
    eng::RefPtr<eng::String> family;
    eng::RefPtr<eng::String> variant;
    eng::RefPtr<eng::String> model;
    eng::RefPtr<eng::String> serialNumber;
    bool playTimePaused = false;
    int64_t playTime = 0;
    // Both move when the clock is found set back, which a read of the play time may find.
    mutable int64_t playTimeStart = 0;
    mutable int64_t playTimeLastReading = 0;
    eng::RefPtr<eng::String> saveXmlPath;
    // The save and the history written together: both, or (with the reason) neither.
    bool writeSaveAndHistory(const std::string& saveText, std::string* why);
    std::string lastSaveError;
    std::string openRefusal;
    // The descriptor of the locked puzzle directory, -1 when none is held.
    int directoryLock = -1;
};
