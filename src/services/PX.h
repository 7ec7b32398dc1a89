#pragma once
// The services layer's log. Every line goes to the engine's debug log, coloured for a console
// that reads the markup; when the scene holds the on-screen log view "PXLogScrollView" (a
// debug setting builds it), the line is also appended there, numbered from 1 for the run.
// Nothing the services log carries a key or a secret.
#include <string>
#include <string_view>

namespace landmark {

class PX {
  public:
    static void Log(std::string_view p_text);
    // Error texts of the services layer: the engine's error log, and the view when there is one.
    static void LogError(std::string_view p_text);

    // Numbers the lines of the on-screen log: from 1 for each game (its engine's world).
    static int& logCounter();
    // The view keeps this many of the latest lines; older ones drop off its top.
    static constexpr int kMaxViewLines = 200;

  private:
    static void AppendToView(std::string_view p_text);
};

}  // namespace landmark
