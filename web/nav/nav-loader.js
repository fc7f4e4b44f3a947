// Loads the browser's navigation before the game's main runs: the bridge's script
// (nav-bridge.js) and the navigation module's wasm (recast-navigation.wasm), both beside the
// game's own files, read from disk under node and fetched in the browser while the runtime waits.
// The bridge stays a script of its own: it is written in a newer language than emscripten's
// optimiser of the game's script reads.
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function() {
    addRunDependency('hearthold-nav');
    var bridge = locateFile('nav-bridge.js');
    var script = ENVIRONMENT_IS_NODE ?
        Promise.resolve().then(function() { require(bridge); }) :
        new Promise(function(resolve, reject) {
            var element = document.createElement('script');
            element.src = bridge;
            element.onload = resolve;
            element.onerror = function() { reject(new Error(bridge + ' did not load')); };
            document.head.appendChild(element);
        });
    script
        .then(function() {
            var file = locateFile(HeartholdNav.kWasmFile);
            if (ENVIRONMENT_IS_NODE)
                return require('fs').readFileSync(file);
            return fetch(file, {credentials: 'same-origin'}).then(function(response) {
                if (!response.ok)
                    throw new Error(file + ': ' + response.status);
                return response.arrayBuffer();
            });
        })
        .then(function(bytes) { return HeartholdNav.load(bytes); })
        .then(
            function() { removeRunDependency('hearthold-nav'); },
            function(error) { abort('the navigation did not load: ' + error); });
});
