#pragma once
// The scalar fields of a QorProject by name, with their kind, for tools that show and set them
// one at a time (landmark-reskin show / set). Setting checks the value against the kind: a
// boolean takes true or false, a whole number a decimal integer, a colour an HTML colour,
// a size a decimal integer; anything else is refused with a message and the project unchanged.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reskin/QorProject.h"

namespace landmark {

class QorProjectFields {
  public:
    enum class Kind { Text, Boolean, Integer, Colour, Size };

    struct Field {
        std::string_view name;
        Kind kind;
    };
    // Every field, in the order of the project's XML form.
    static const std::vector<Field>& All();
    static const Field* Find(std::string_view name);
    static std::string_view KindName(Kind kind);

    // The value as text; nothing when the field is unset.
    static std::optional<std::string> Get(const QorProject& project, std::string_view name);
    // Sets the field from text; false with `error` when the name is unknown or the value does
    // not fit the field's kind.
    static bool Set(QorProject& project, std::string_view name, std::string_view value,
                    std::string& error);
    // The problem with a value of this kind, or "" when it fits.
    static std::string CheckValue(Kind kind, std::string_view value);
};

}  // namespace landmark
