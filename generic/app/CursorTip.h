#pragma once
// The one host call a board view makes of the activity: asks the host to explain the cursor
// (shown once). Logs "<class>/onNativeAlertCursorTip() not found" when the host lacks it.
void alertCursorTipJNI();
