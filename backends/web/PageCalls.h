#pragma once

// What the page's JavaScript side does for the backend, each group in its own file beside
// this one. Only the backend's own sources include this.
extern "C" {

// library.js: the page as a whole (its history, its being hidden or left, the closed page).
void tickrow_start();
int tickrow_open(const char* address);
void tickrow_closed(bool leave);

// canvas.js: the canvas and what is drawn on it.
void tickrow_canvas_size(int* width, int* height);
void tickrow_safe_insets(int* top, int* right, int* bottom, int* left);
void tickrow_to_canvas(double clientX, double clientY, float* x, float* y, int* width, int* height);
void tickrow_clip(int x, int y, int w, int h);
void tickrow_unclip();
void tickrow_fill(int x, int y, int w, int h, float radius, int r, int g, int b, float a);
void tickrow_outline(int x, int y, int w, int h, float radius, float stroke, int r, int g, int b,
                     float a);
void tickrow_picture_size(const char* name, int w, int h, int* width, int* height);
void tickrow_picture(const char* name, int x, int y, int w, int h, int tintW, int tintH, int r,
                     int g, int b, float a);
double tickrow_text_width(const char* text, int pixels, bool bold);
void tickrow_font_metrics(int pixels, bool bold, float* ascent, float* height);
void tickrow_text(const char* text, float x, float baseline, int pixels, bool bold, int r, int g,
                  int b, float a, bool rightToLeft);
void tickrow_first_frame();
void tickrow_first_answer();

// sound.js: Web Audio.
void tickrow_play(const char* name);
void tickrow_audio_paused(bool paused);

// keyboard.js: the hidden text field that brings up a phone's keyboard.
void tickrow_keyboard_open(const char* text, bool fresh, int x, int y, int w, int h);
void tickrow_keyboard_text(const char* text, bool fresh, int x, int y, int w, int h);
void tickrow_keyboard_close();

// language.js: the player's languages, the catalogue of the game's texts, the page's language.
char* tickrow_languages();
void tickrow_fetch_catalogue(const char* code);
void tickrow_page_language(const char* code, bool rightToLeft, const char* closed,
                           const char* again);

// mirror.js: the accessible mirror of the screen in view, and its live region.
void tickrow_mirror(const char* tree);
void tickrow_announce(const char* text);
void tickrow_mirror_close();

// storage.js: the page's local storage.
char* tickrow_storage_get(const char* key, int* status);
int tickrow_storage_put(const char* key, const char* value);
int tickrow_storage_remove(const char* key);
char* tickrow_storage_keys(int* status);
}
