#pragma once

#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/View.h"

#include <string>
#include <vector>

class ZMapLoader;

/// The developer screen that picks the level file its map loader loads. It
/// keeps its loader, its list entries and the chosen name, and draws nothing
/// yet; the level controller hears the loader as usual.
class ZMapPickerView : public View {
public:
    struct Entry {
        std::string name;
        std::string type; ///< "file" or "dir"
    };

    using View::init;
    /// Retains the loader.
    virtual ZMapPickerView* init(View* parent, ZMapLoader* loader, int64_t font);
    void dealloc() override;
    const char* className() const override { return "ZMapPickerView"; }

    /// Outside picker mode the loader's next map of the group; in it, the next file entry after the current map.
    virtual void loadNextMap();
    virtual void reloadMap();
    /// Loads the map through the loader and remembers it as the last loaded map.
    virtual void selectMap(ZString* name);
    /// The names become file entries, in order.
    virtual void showList(ZArray<ZString>* names);

    ZMapLoader* getLoader() const { return loader; }
    /// The font of the row titles.
    int64_t getFont() const { return font; }
    const std::vector<Entry>& getEntries() const { return entries; }
    const std::string& getMapField() const { return mapField; }
    /// Null shows nothing.
    void setMapField(ZString* name);

    /// The text after the last "/" or "\".
    static std::string fileNameOf(const std::string& path);

private:
    ZMapLoader* loader = nullptr;
    int64_t font = 0;
    std::vector<Entry> entries;
    std::string mapField;
};
