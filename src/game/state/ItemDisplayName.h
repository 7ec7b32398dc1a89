#pragma once
// An item's name as every dialog shows it: the string table's text of "ITEM<id>TITLE" in the
// current language, in capitals like the rest of the interface (the table holds "Stonehenge").
#include <string>

namespace landmark {

class ItemDisplayName {
  public:
    static std::string Of(int id);
};

}  // namespace landmark
