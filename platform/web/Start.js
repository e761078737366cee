// The game's main starts once the runtime is up and returns into the page, whose own loop then
// runs the game's events: nothing exits, so nothing is thrown to leave main.
Module['onRuntimeInitialized'] = function () {
    Module['_main'](0, 0);
};
