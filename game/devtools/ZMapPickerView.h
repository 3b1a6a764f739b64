#pragma once

#include "nxkit/core/Shared.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/ButtonDelegate.h"
#include "nxkit/ui/View.h"

#include <string>
#include <vector>

class EditableText;
class MapPickerElement;
class ScrollableContainer;
class Text;
class VBox;
class ZData;
class ZMapLoader;

/// The developer screen that picks the level file its map loader loads, from the
/// bundle's lists or by browsing the level-editor server's folders. A top bar holds
/// the map field and the source label, the list scrolls below it, and two rows of
/// controls sit at the bottom. The level controller hears the loader as usual.
class ZMapPickerView : public View, public ButtonDelegate {
public:
    /// The controls' button ids; the rows take 0 and up.
    enum : int32_t {
        LOAD = 2048,
        SPECIAL_GROUP = 2049,
        LAST_MAP = 2050,
        SOURCE = 2051,
        REFRESH = 2052,
        UP = 2053,
        SORT = 2054,
    };
    /// What the map field shows until a map is chosen; loading it does nothing.
    static constexpr const char* kPlaceholder = "<selected map>";

    using View::init;
    /// Retains the loader and builds the screen; the back key leaves it.
    virtual ZMapPickerView* init(View* parent, ZMapLoader* loader, int64_t font);
    void dealloc() override;
    const char* className() const override { return "ZMapPickerView"; }
    /// Lists the server folder a row opened, one frame after the press.
    void update(float delta) override;
    void onButtonPressed(int32_t id) override;

    /// Outside picker mode the loader's next map of the group; in it, the next file row after the current map.
    virtual void loadNextMap();
    virtual void reloadCurrentMap();
    /// Remembers the name as the last loaded map, then loads it through the loader.
    virtual void selectMap(ZString* name);
    /// The names become file rows, in order.
    virtual void showList(ZArray<ZString>* names);

    /// Lists the server directory being browsed.
    void listRemoteDirectory();
    /// The rows of a server listing; none for no bytes or bytes that are not XML.
    void showDirectory(ZData* bytes);
    /// Orders the rows again by the current rule and renumbers them.
    void resortRows();
    /// The text after the last "/" or "\".
    static std::string fileNameOf(const std::string& path);

    ZMapLoader* getLoader() const { return loader; }
    /// The font of the row titles.
    int64_t getFont() const { return font; }
    int32_t getRowCount() const { return static_cast<int32_t>(rows.size()); }
    /// Null beyond the rows.
    MapPickerElement* getRow(int32_t index) const;
    std::string getMapField() const;
    /// Null shows nothing.
    void setMapField(ZString* name);
    EditableText* getMapFieldText() const { return mapField; }
    std::string getLocationLabel() const;
    /// The server directory being browsed, beginning and ending with "/".
    const std::string& getDirectory() const { return directory; }
    bool isSortedByTime() const { return sortByTime; }
    ScrollableContainer* getScroller() const { return scroller; }
    BaseElement* getListBox() const;

private:
    void buildScreen();
    void addControls(BaseElement* page, float width, float height);
    void clearRows();
    void addRow(MapPickerElement* row);
    void setLocationLabel(const std::string& text);
    void onRowPressed(MapPickerElement* row);
    void goUp();
    void switchSource();
    void refresh();
    void showLastMap();
    void leave();
    /// The first row whose entry name is the file name of the path; null when none.
    MapPickerElement* findRowOf(const std::string& path) const;
    /// The map field's text for a file row: with the server source the directory comes first.
    std::string pathOf(const MapPickerElement* row) const;

    int64_t font = 0;
    ZMapLoader* loader = nullptr;
    ScrollableContainer* scroller = nullptr;
    VBox* listBox = nullptr;
    std::vector<utility::shared<MapPickerElement>> rows;
    EditableText* mapField = nullptr;
    Text* locationLabel = nullptr;
    std::string directory = "/";
    bool refreshPending = false;
    bool sortByTime = false;
};
