// The board layer's view-state document "gui.xml": its path next to the puzzle, reading it
// (outside input: every number is checked) and writing it atomically.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/platform/XmlFile.h"
#include "generic/app/QVAppUtils.h"
#include "generic/app/QVGenPuzzle.h"
#include "generic/gui/QVGenGuiBoard.h"

namespace {

// "gui.xml" comes from outside: a number reads only when the whole attribute is one finite
// number; anything else counts as a missing attribute.
bool readFloat(const pugi::xml_attribute& attribute, float* out) {
    if (!attribute) return false;
    const char* text = attribute.value();
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(text, &end);
    if (end == text || errno == ERANGE || !std::isfinite(value)) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (*end != '\0') return false;
    *out = value;
    return true;
}

bool readInt(const pugi::xml_attribute& attribute, int* out) {
    if (!attribute) return false;
    const char* text = attribute.value();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (end == text || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (*end != '\0') return false;
    *out = static_cast<int>(value);
    return true;
}

}  // namespace

// --- view state ------------------------------------------------------------------------------

std::string QVGenGuiBoard::getGuiDataPath() const {
    QVGenPuzzle* puzzle = QVGenPuzzle::mainPuzzle();
    if (!puzzle) return std::string();
    const eng::RefPtr<eng::String> id = puzzle->getPuzzleId();
    // A puzzle without an identity has no directory: nothing may be read or written for it
    // (and never "/gui.xml" at the file system's root).
    if (!id || id->length() == 0) return std::string();
    const eng::RefPtr<eng::String> dir = QVAppUtils::getDataDir(id.get());
    if (!dir || dir->length() == 0) return std::string();
    return dir->getString() + "/" + GUI_DATA_FILE_NAME;
}

void QVGenGuiBoard::loadGuiDataFromXML() {
    const std::string path = getGuiDataPath();
    pugi::xml_document document;
    // As the other documents the core writes: temporaries a killed write left go first, and a
    // file that exists but cannot be read is kept aside (with the reason logged) before the
    // reset below writes a new one in its place.
    if (!path.empty() &&
        QVAppUtils::readOwnDocument(path, &document, "QVGenGuiBoard::loadGuiDataFromXML -> gui file").read()) {
        loadGuiData(document.first_child());
        return;
    }
    resetGuiDataAndSaveToXML();
}

void QVGenGuiBoard::saveGuiDataToXML() {
    const std::string path = getGuiDataPath();
    if (path.empty() || !getHasCells()) return;
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("gui");
    saveGuiData(root);
    // The view state is a convenience: a failed write leaves the old file and is not reported.
    eng::XmlFile::writeAtomically(path, document, "\t", pugi::format_default);
}

void QVGenGuiBoard::resetGuiDataAndSaveToXML() {
    resetGuiData();
    saveGuiDataToXML();
}

void QVGenGuiBoard::saveGuiData(pugi::xml_node node) {
    node.append_child("Scale").append_attribute("value").set_value(getScale());
    pugi::xml_node position = node.append_child("Position");
    position.append_attribute("x").set_value(getPosition().x);
    position.append_attribute("y").set_value(getPosition().y);
    pugi::xml_node cell = node.append_child("Cursor");
    if (cursor) {
        const eng::RefPtr<QVGenModelPosition> at = getCursorPositionAt(cursor->getPosition());
        cell.append_attribute("row").set_value(at->getRow());
        cell.append_attribute("col").set_value(at->getCol());
    }
}

void QVGenGuiBoard::loadGuiData(pugi::xml_node node) {
    const bool solved = getIsModelSolved();
    const bool cleared = modelBoard && modelBoard->getIsCleared();
    if (!isZoomEnabled || solved || cleared) {
        // The stored scale and position are ignored.
        zoom(solved ? getMinZoom() : getInitialZoom(), eng::Point(0, 0));
    } else {
        float scale = getInitialZoom();
        float x = 0;
        float y = 0;
        readFloat(node.child("Scale").attribute("value"), &scale);
        readFloat(node.child("Position").attribute("x"), &x);
        readFloat(node.child("Position").attribute("y"), &y);
        zoom(scale, eng::Point(0, 0));
        pan(eng::Point(x, y), nullptr);
    }
    lastZoomScale = getScale();

    const int rows = modelBoard ? modelBoard->getRowsCount() : 0;
    const int cols = modelBoard ? modelBoard->getColsCount() : 0;
    // A missing column takes C/2 - 1, not the middle column a reset uses.
    int row = (rows - 1) / 2;
    int col = cols / 2 - 1;
    readInt(node.child("Cursor").attribute("row"), &row);
    readInt(node.child("Cursor").attribute("col"), &col);
    if (cursor) {
        const eng::RefPtr<QVGenModelPosition> at = QVGenModelPosition::create(row, col);
        cursor->setPosition(getCellCenterByPosition(at.get()));
        refreshCursorLocation(eng::Point(0, 0));
    }
}

void QVGenGuiBoard::resetGuiData() {
    zoom(getIsModelSolved() ? getMinZoom() : getInitialZoom(), eng::Point(0, 0));
    const int rows = modelBoard ? modelBoard->getRowsCount() : 0;
    const int cols = modelBoard ? modelBoard->getColsCount() : 0;
    if (cursor) {
        const eng::RefPtr<QVGenModelPosition> middle =
            QVGenModelPosition::create((rows - 1) / 2, (cols - 1) / 2);
        cursor->setPosition(getCellCenterByPosition(middle.get()));
    }
    refreshCursorLocation(eng::Point(0, 0));
    snapCursor();
    saveGuiDataToXML();
}
