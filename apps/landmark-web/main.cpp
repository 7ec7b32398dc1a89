// The game in the browser: the same scene as the window, on the page's backends.
#include "web/WebFrontEnd.h"

int main() {
    return landmark::WebFrontEnd::Run();
}
