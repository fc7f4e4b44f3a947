// Stands in for the navigation package's default build, whose wasm is inlined into its script:
// the game hands the module its wasm file instead (nav-bridge.mjs), so that build is never loaded
// and stays out of the game's script.
export default undefined;
