#pragma once
// Names of the model's notifications and of the history markers. Observers compare the name
// of an update notification with these texts, so the values are part of the contract with
// every observer (views, the open puzzle, the host bridge) and must never change.

// Board notifications; each carries a QVGenModelUpdateNotification whose sender is the board.
extern const char* const NOTIFY_SOLVED;
extern const char* const NOTIFY_CLEARED;
extern const char* const NOTIFY_CELL_CHANGED;
extern const char* const NOTIFY_HINT_CHANGED;
extern const char* const NOTIFY_SELECTED_CHANGED;
extern const char* const NOTIFY_GROUP_START;
extern const char* const NOTIFY_GROUP_END;
extern const char* const NOTIFY_UNDO_START;
extern const char* const NOTIFY_UNDO_END;
extern const char* const NOTIFY_REDO_START;
extern const char* const NOTIFY_REDO_END;
extern const char* const NOTIFY_PENCILMARKS;
extern const char* const NOTIFY_CONFLICTS;
extern const char* const NOTIFY_COMPLEX;

// The open puzzle and the assistant.
extern const char* const NOTIFY_PAUSE_CHANGED;
extern const char* const NOTIFY_ASSISTANT_HINT_DISPLAYED_OR_HIDED;

// Actions requested by the host.
extern const char* const NOTIFY_ACTION_UNDO;
extern const char* const NOTIFY_ACTION_REDO;
extern const char* const NOTIFY_ACTION_RESTART;
extern const char* const NOTIFY_ACTION_SHOW_SOLUTION;
extern const char* const NOTIFY_ACTION_CHECK_PUZZLE;
extern const char* const NOTIFY_ACTION_FIX_PUZZLE;
extern const char* const NOTIFY_ACTION_SHOW_ASSISTANT;
extern const char* const NOTIFY_ACTIONS_SHOWED;
extern const char* const NOTIFY_ACTION_PREFERENCES_CHANGED;
extern const char* const NOTIFY_ACTION_PENCILMARKS_TOGGLE;
extern const char* const NOTIFY_ACTION_SMART_FILL;

// Application and puzzle lifecycle.
extern const char* const NOTIFY_SYSTEM_APP_CLOSING;
extern const char* const NOTIFY_SYSTEM_PUZZLE_CLOSING;
extern const char* const NOTIFY_SYSTEM_PUZZLE_RELOADING;
extern const char* const NOTIFY_SYSTEM_PUZZLE_LOADED;
extern const char* const NOTIFY_SYSTEM_APP_PLAYING;
extern const char* const NOTIFY_SYSTEM_APP_PAUSING;
extern const char* const NOTIFY_SYSTEM_ROTATE;
extern const char* const NOTIFY_SYSTEM_CONFIGURATION_UPDATED;
extern const char* const NOTIFY_SYSTEM_CATALOG_UPDATED;
extern const char* const NOTIFY_SYSTEM_CATALOG_UPDATE_FAILURE;
extern const char* const NOTIFY_SYSTEM_VOLUMES_UPDATED;
extern const char* const NOTIFY_SYSTEM_USER_ACTION_CANCELED;

// Data types of the history nodes that bracket a group of changes.
extern const char* const HISTORY_GROUP_START;
extern const char* const HISTORY_GROUP_END;

// Declared for boards made from parameters; nothing reads them.
extern const char* const DYN_MODEL_BOARD_PARAM_DATA;
extern const char* const DYN_MODEL_BOARD_PARAM_SAVE;
