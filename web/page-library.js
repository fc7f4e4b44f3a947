// Functions of the page that the game's C++ side calls through emscripten.
mergeInto(LibraryManager.library, {
  // The canvas is drawn at the screen's density, but never more than two pixels a point: a phone
  // at three has more pixels than software and small GPUs fill at a steady frame rate, and the
  // game's shapes are large and flat.
  emscripten_get_device_pixel_ratio__sig: 'd',
  // SDL's sound opens its audio context and calls its mixer through two helpers of emscripten's
  // that its own code does not pull in; SDL's video always asks for the ratio, so they come along.
  emscripten_get_device_pixel_ratio__deps: ['$autoResumeAudioContext', '$dynCall'],
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    return Math.min(ratio, 2.0);
  },
});
