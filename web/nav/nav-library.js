// The calls NavWorldWeb.cpp makes into the browser's navigation module (nav-bridge.mjs, bundled
// into the game's script as HeartholdNav). Arguments are numbers and addresses in the game's
// memory, read and written through views made at the call, so a grown memory is always seen.
mergeInto(LibraryManager.library, {
    hearthold_nav_build: function(settings, verts, vertCount, tris, triCount, bounds) {
        return HeartholdNav.build(
            HEAPF32.subarray(settings >> 2, (settings >> 2) + 13),
            HEAPF32.subarray(verts >> 2, (verts >> 2) + vertCount * 3),
            HEAP32.subarray(tris >> 2, (tris >> 2) + triCount * 3),
            HEAPF32.subarray(bounds >> 2, (bounds >> 2) + 6));
    },
    hearthold_nav_free: function(world) { HeartholdNav.free(world); },
    hearthold_nav_add_obstacles: function(world, carves, count, refs) {
        HeartholdNav.world(world).addObstacles(
            HEAPF32.subarray(carves >> 2, (carves >> 2) + count * 12), count,
            HEAPU32.subarray(refs >> 2, (refs >> 2) + count));
    },
    hearthold_nav_remove_obstacles: function(world, refs, count) {
        HeartholdNav.world(world).removeObstacles(HEAPU32.subarray(refs >> 2, (refs >> 2) + count), count);
    },
    hearthold_nav_add_agent: function(world, position, params) {
        return HeartholdNav.world(world).addAgent(
            HEAPF32.subarray(position >> 2, (position >> 2) + 3),
            HEAPF32.subarray(params >> 2, (params >> 2) + 5));
    },
    hearthold_nav_remove_agent: function(world, slot) { HeartholdNav.world(world).removeAgent(slot); },
    hearthold_nav_update_params: function(world, slot, params) {
        HeartholdNav.world(world).updateParams(slot, HEAPF32.subarray(params >> 2, (params >> 2) + 5));
    },
    hearthold_nav_body: function(
        world, slot,
        out) { HeartholdNav.world(world).body(slot, HEAPF32.subarray(out >> 2, (out >> 2) + 10)); },
    hearthold_nav_request_move: function(world, slot, target, extents, nearest) {
        return HeartholdNav.world(world).requestMove(
                   slot, HEAPF32.subarray(target >> 2, (target >> 2) + 3),
                   HEAPF32.subarray(extents >> 2, (extents >> 2) + 3),
                   HEAPF32.subarray(nearest >> 2, (nearest >> 2) + 3)) ?
            1 :
            0;
    },
    hearthold_nav_reset_move: function(world, slot) { HeartholdNav.world(world).resetMove(slot); },
    hearthold_nav_halt: function(world, slot) { HeartholdNav.world(world).halt(slot); },
    hearthold_nav_update: function(world, dt) { HeartholdNav.world(world).update(dt); },
    hearthold_nav_bodies: function(world, out, capacity) {
        return HeartholdNav.world(world).bodies(
            HEAPF32.subarray(out >> 2, (out >> 2) + capacity * 11), capacity);
    },
    hearthold_nav_remaining_length: function(world, slot, extents) {
        return HeartholdNav.world(world).remainingLength(
            slot, HEAPF32.subarray(extents >> 2, (extents >> 2) + 3));
    },
    hearthold_nav_nearest: function(world, point, extents, out) {
        return HeartholdNav.world(world).nearest(
                   HEAPF32.subarray(point >> 2, (point >> 2) + 3),
                   HEAPF32.subarray(extents >> 2, (extents >> 2) + 3),
                   HEAPF32.subarray(out >> 2, (out >> 2) + 3)) ?
            1 :
            0;
    },
    hearthold_nav_find_path: function(world, from, to, extents, corners, maxCorners, complete) {
        return HeartholdNav.world(world).findPath(
            HEAPF32.subarray(from >> 2, (from >> 2) + 3), HEAPF32.subarray(to >> 2, (to >> 2) + 3),
            HEAPF32.subarray(extents >> 2, (extents >> 2) + 3),
            HEAPF32.subarray(corners >> 2, (corners >> 2) + maxCorners * 3), maxCorners,
            HEAP32.subarray(complete >> 2, (complete >> 2) + 1));
    },
    hearthold_nav_raycast: function(world, from, to, extents, out) {
        return HeartholdNav.world(world).raycast(
                   HEAPF32.subarray(from >> 2, (from >> 2) + 3), HEAPF32.subarray(to >> 2, (to >> 2) + 3),
                   HEAPF32.subarray(extents >> 2, (extents >> 2) + 3),
                   HEAPF32.subarray(out >> 2, (out >> 2) + 7)) ?
            1 :
            0;
    },
});
