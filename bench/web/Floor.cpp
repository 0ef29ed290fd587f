// The floor the browser version's loading is measured against: an empty canvas page, built
// with the game's own Emscripten options, that draws one frame (a plain fill) and answers a
// tap, marking both the way the game does. Whatever the game takes beyond it is the game's.

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

int main() {
  emscripten_request_animation_frame(
      [](double, void*) -> EM_BOOL {
        EM_ASM({
          var canvas = document.getElementById('game');
          canvas.width = canvas.clientWidth * devicePixelRatio;
          canvas.height = canvas.clientHeight * devicePixelRatio;
          var context = canvas.getContext('2d');
          context.fillStyle = '#1E2A47';
          context.fillRect(0, 0, canvas.width, canvas.height);
          performance.mark('tickrow first frame');
        });
        return EM_FALSE;
      },
      nullptr);
  emscripten_set_touchend_callback(
      "#game", nullptr, EM_FALSE, [](int, const EmscriptenTouchEvent*, void*) -> EM_BOOL {
        EM_ASM({
          if (!performance.getEntriesByName('tickrow first answer').length)
            performance.mark('tickrow first answer');
        });
        return EM_TRUE;
      });
  return 0;
}
