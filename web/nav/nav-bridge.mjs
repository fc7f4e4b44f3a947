// Navigation in the browser: the game's NavWorld calls these through nav-library.js with plain
// numbers and views of its own memory, and the Recast/Detour objects stay here, in the
// navigation module's memory. Bundled into the game's script, it loads that module before the
// game's main runs.
import {Crowd, Detour, freeCompactHeightfield, freeHeightfield, freeHeightfieldLayerSet, init, NavMeshQuery, Raw, statusFailed, TileCacheMeshProcess,} from '@recast-navigation/core';
import {generateTileCache} from '@recast-navigation/generators';

// The build whose wasm is a file of its own (not inlined into the script), by path: the
// package's exports name it only as a module.
import RecastModule from '../node_modules/@recast-navigation/wasm/dist/recast-navigation.wasm.js';

export const kWasmFile = 'recast-navigation.wasm';

// Loads and instantiates the navigation module from its own wasm file's bytes.
export async function load(wasmBinary) {
    await init(() => RecastModule({wasmBinary, locateFile: (path) => path}));
}

const kQueryNodes = 4096;
const kMaxCacheBatch = 64;  // what the cache queues and updates between two settles
const kMaxPathPolys = 2048;
const kMaxPathCorners = 512;

// Settings, in the order NavWorldWeb.cpp writes them.
const S = {
    cellSize: 0,
    cellHeight: 1,
    agentHeight: 2,
    agentRadius: 3,
    agentMaxClimb: 4,
    agentMaxSlope: 5,
    tileSize: 6,
    maxObstacles: 7,
    maxAgents: 8,
    maxAgentRadius: 9,
    walkableHeight: 10,
    walkableClimb: 11,
    walkableRadius: 12,
};

// The crowd's update flags, as Detour numbers them.
const kAnticipateTurns = 1;
const kObstacleAvoidance = 2;
const kSeparation = 4;
const kOptimizeVis = 8;
const kOptimizeTopo = 16;

const worlds = new Map();
let nextWorld = 1;

function targetStateCode(state) {
    switch (state) {
        case Detour.DT_CROWDAGENT_TARGET_FAILED:
            return 1;
        case Detour.DT_CROWDAGENT_TARGET_VALID:
            return 2;
        case Detour.DT_CROWDAGENT_TARGET_REQUESTING:
            return 3;
        case Detour.DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
            return 4;
        case Detour.DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
            return 5;
        case Detour.DT_CROWDAGENT_TARGET_VELOCITY:
            return 6;
        default:
            return 0;
    }
}

const dist = (ax, ay, az, bx, by, bz) => Math.hypot(bx - ax, by - ay, bz - az);

class NavWorld {
    constructor(settings, tileCache, navMesh, layersPerTile, origin) {
        this.settings = settings;
        this.tileCache = tileCache;
        this.navMesh = navMesh;
        this.layersPerTile = layersPerTile;
        this.origin = origin;
        this.tileWorld = settings[S.tileSize] * settings[S.cellSize];
        this.query = new NavMeshQuery(navMesh, {maxNodes: kQueryNodes});
        this.crowd = new Crowd(navMesh, {
            maxAgents: Math.max(1, settings[S.maxAgents]),
            maxAgentRadius: settings[S.maxAgentRadius],
        });
        // One avoidance setting for everyone, lighter than Detour's default: villagers meet in the
        // open, rarely in crowds.
        const avoidance = this.crowd.raw.getObstacleAvoidanceParams(0);
        avoidance.velBias = 0.5;
        avoidance.adaptiveDivs = 5;
        avoidance.adaptiveRings = 2;
        avoidance.adaptiveDepth = 2;
        this.crowd.raw.setObstacleAvoidanceParams(0, avoidance);
        this.agentParams = new Raw.Module.dtCrowdAgentParams();
        this.slots = new Set();      // the crowd's agents, by slot
        this.obstacles = new Map();  // our reference -> the cache's obstacle
        this.nextObstacle = 1;
    }

    destroy() {
        Raw.destroy(this.agentParams);
        this.crowd.destroy();
        this.query.destroy();
        this.tileCache.destroy();
        this.navMesh.destroy();
    }

    // --- obstacles ---------------------------------------------------------------------------------

    tileOf(x, z) {
        return [
            Math.floor((x - this.origin[0]) / this.tileWorld),
            Math.floor((z - this.origin[2]) / this.tileWorld)
        ];
    }

    // The tiles (with every layer they may hold) an obstacle's bounds touch.
    touchedTiles(bmin, bmax) {
        const [x0, z0] = this.tileOf(bmin[0], bmin[2]);
        const [x1, z1] = this.tileOf(bmax[0], bmax[2]);
        const tiles = [];
        for (let z = z0; z <= z1; ++z) {
            for (let x = x0; x <= x1; ++x)
                tiles.push(z * 65536 + x);
        }
        return tiles;
    }

    settle() {
        for (;;) {
            const {success, upToDate} = this.tileCache.update(this.navMesh);
            if (!success || upToDate)
                return;
        }
    }

    // The cache silently drops tiles beyond the 64 it can update at once, leaving obstacles half
    // carved, so a batch is cut before its requests or its touched tiles pass that.
    batch() {
        const tiles = new Set();
        let requests = 0;
        return {
            fits: (touched) => {
                if (requests + 1 > kMaxCacheBatch)
                    return false;
                let fresh = 0;
                for (const t of touched)
                    fresh += tiles.has(t) ? 0 : 1;
                return (tiles.size + fresh) * this.layersPerTile <= kMaxCacheBatch;
            },
            add: (touched) => {
                ++requests;
                for (const t of touched)
                    tiles.add(t);
            },
            empty: () => requests === 0,
            clear: () => {
                requests = 0;
                tiles.clear();
            },
        };
    }

    // carves: 12 numbers each, the carve grown by the agents' radius (centre, half extents, yaw,
    // cylinder 1 or box 0) and the ground bounds it reaches (min x, min z, max x, max z); refs
    // receives each obstacle's reference, 0 where the cache is full.
    addObstacles(carves, count, refs) {
        const order = [];
        for (let i = 0; i < count; ++i)
            order.push(i);
        const key = (i) => {
            const [tx, tz] = this.tileOf(carves[i * 12], carves[i * 12 + 2]);
            return tz * 65536 + tx;
        };
        const keys = order.map(key);
        order.sort((a, b) => keys[a] - keys[b] || a - b);
        const batch = this.batch();
        for (const i of order) {
            const c = carves.subarray(i * 12, i * 12 + 12);
            const touched = this.touchedTiles([c[8], 0, c[9]], [c[10], 0, c[11]]);
            if (!batch.fits(touched)) {
                this.settle();
                batch.clear();
            }
            const position = {x: c[0], y: c[1], z: c[2]};
            const result = c[7] !== 0 ?
                this.tileCache.addCylinderObstacle(position, c[3], 2 * c[4]) :
                this.tileCache.addBoxObstacle(position, {x: c[3], y: c[4], z: c[5]}, c[6]);
            if (result.success) {
                const ref = this.nextObstacle++;
                this.obstacles.set(ref, {obstacle: result.obstacle, touched});
                refs[i] = ref;
                batch.add(touched);
            } else {
                refs[i] = 0;
            }
        }
        if (!batch.empty())
            this.settle();
    }

    removeObstacles(refs, count) {
        const batch = this.batch();
        for (let i = 0; i < count; ++i) {
            const entry = this.obstacles.get(refs[i]);
            if (!entry)
                continue;
            if (!batch.fits(entry.touched)) {
                this.settle();
                batch.clear();
            }
            this.obstacles.delete(refs[i]);
            if (this.tileCache.removeObstacle(entry.obstacle).success)
                batch.add(entry.touched);
        }
        if (!batch.empty())
            this.settle();
    }

    // --- crowd -------------------------------------------------------------------------------------

    // params: radius, height, max acceleration, max speed, avoid.
    setAgentParams(params) {
        const p = this.agentParams;
        const radius = params[0];
        p.radius = radius;
        p.height = params[1];
        p.maxAcceleration = params[2];
        p.maxSpeed = params[3];
        p.collisionQueryRange = radius * 12;
        p.pathOptimizationRange = radius * 30;
        p.separationWeight = 2;
        p.updateFlags = kAnticipateTurns | kOptimizeVis | kOptimizeTopo |
            (params[4] !== 0 ? kObstacleAvoidance | kSeparation : 0);
        p.obstacleAvoidanceType = 0;
        p.queryFilterType = 0;
        return p;
    }

    addAgent(position, params) {
        const slot =
            this.crowd.raw.addAgent([position[0], position[1], position[2]], this.setAgentParams(params));
        if (slot >= 0)
            this.slots.add(slot);
        return slot;
    }

    removeAgent(slot) {
        this.crowd.raw.removeAgent(slot);
        this.slots.delete(slot);
    }

    updateParams(slot, params) { this.crowd.raw.updateAgentParameters(slot, this.setAgentParams(params)); }

    // Every agent's body after a step: its slot, then the body as body() writes it. Returns the count.
    bodies(out, capacity) {
        let count = 0;
        for (const slot of this.slots) {
            if (count === capacity)
                break;
            out[count * 11] = slot;
            this.body(slot, out.subarray(count * 11 + 1, count * 11 + 11));
            ++count;
        }
        return count;
    }

    // out: valid, target state, position (3), velocity (3), corners reach end, corner distance.
    body(slot, out) {
        out.fill(0);
        const agent = this.crowd.raw.getAgent(slot);
        if (!agent.get_active())
            return;
        out[0] = agent.get_state() !== Detour.DT_CROWDAGENT_STATE_INVALID ? 1 : 0;
        out[1] = targetStateCode(agent.get_targetState());
        let x = agent.get_npos(0);
        let y = agent.get_npos(1);
        let z = agent.get_npos(2);
        out[2] = x;
        out[3] = y;
        out[4] = z;
        out[5] = agent.get_vel(0);
        out[6] = agent.get_vel(1);
        out[7] = agent.get_vel(2);
        const corners = agent.get_ncorners();
        out[8] =
            corners === 0 || (agent.get_cornerFlags(corners - 1) & Detour.DT_STRAIGHTPATH_END) !== 0 ? 1 : 0;
        let total = 0;
        for (let i = 0; i < corners; ++i) {
            const cx = agent.get_cornerVerts(i * 3);
            const cy = agent.get_cornerVerts(i * 3 + 1);
            const cz = agent.get_cornerVerts(i * 3 + 2);
            total += dist(x, y, z, cx, cy, cz);
            x = cx;
            y = cy;
            z = cz;
        }
        out[9] = total;
    }

    // Returns the mesh point taken in `nearest`, or false.
    requestMove(slot, target, extents, nearest) {
        const found = this.query.findNearestPoly(
            {x: target[0], y: target[1], z: target[2]},
            {halfExtents: {x: extents[0], y: extents[1], z: extents[2]}},
        );
        if (!found.nearestRef)
            return false;
        const p = found.nearestPoint;
        if (!this.crowd.raw.requestMoveTarget(slot, found.nearestRef, [p.x, p.y, p.z]))
            return false;
        nearest[0] = p.x;
        nearest[1] = p.y;
        nearest[2] = p.z;
        return true;
    }

    resetMove(slot) { this.crowd.raw.resetMoveTarget(slot); }

    halt(slot) {
        this.crowd.raw.resetMoveTarget(slot);
        const agent = this.crowd.raw.getEditableAgent(slot);
        for (let i = 0; i < 3; ++i) {
            agent.set_vel(i, 0);
            agent.set_dvel(i, 0);
            agent.set_nvel(i, 0);
        }
    }

    update(dt) { this.crowd.raw.update(dt, undefined); }

    // The crowd's corridor is not reachable from here: the way left is planned again, from the
    // agent's place to its target.
    remainingLength(slot, extents) {
        const agent = this.crowd.raw.getAgent(slot);
        const from = [agent.get_npos(0), agent.get_npos(1), agent.get_npos(2)];
        const to = [agent.get_targetPos(0), agent.get_targetPos(1), agent.get_targetPos(2)];
        const path = this.planPath(from, to, extents, agent.get_targetRef());
        if (!path)
            return dist(...from, ...to);
        let total = 0;
        for (let i = 0; i < path.count; ++i) {
            const c = path.corners.subarray(i * 3, i * 3 + 3);
            total += dist(from[0], from[1], from[2], c[0], c[1], c[2]);
            from[0] = c[0];
            from[1] = c[1];
            from[2] = c[2];
        }
        return total;
    }

    // --- queries -----------------------------------------------------------------------------------

    nearestPoly(point, extents) {
        return this.query.findNearestPoly(
            {x: point[0], y: point[1], z: point[2]},
            {halfExtents: {x: extents[0], y: extents[1], z: extents[2]}},
        );
    }

    nearest(point, extents, out) {
        const found = this.nearestPoly(point, extents);
        if (!found.nearestRef)
            return false;
        out[0] = found.nearestPoint.x;
        out[1] = found.nearestPoint.y;
        out[2] = found.nearestPoint.z;
        return true;
    }

    // The straight path from the mesh point nearest `from` to the one nearest `to` (or to the
    // polygon `endRef`, when given), as corners; null when either is off the mesh.
    planPath(from, to, extents, endRef = 0) {
        const start = this.nearestPoly(from, extents);
        const end = endRef ? {nearestRef: endRef, nearestPoint: {x: to[0], y: to[1], z: to[2]}} :
                             this.nearestPoly(to, extents);
        if (!start.nearestRef || !end.nearestRef)
            return null;
        const found =
            this.query.findPath(start.nearestRef, end.nearestRef, start.nearestPoint, end.nearestPoint, {
                maxPathPolys: kMaxPathPolys,
            });
        const polys = found.polys;
        try {
            if (statusFailed(found.status) || polys.size === 0)
                return null;
            const last = polys.get(polys.size - 1);
            const complete = last === end.nearestRef && (found.status & Detour.DT_PARTIAL_RESULT) === 0;
            let endPoint = end.nearestPoint;
            if (!complete)
                endPoint = this.query.closestPointOnPoly(last, endPoint).closestPoint;
            const straight = this.query.findStraightPath(start.nearestPoint, endPoint, polys, {
                maxStraightPathPoints: kMaxPathCorners,
            });
            const count = straight.straightPathCount;
            const corners = new Float32Array(straight.straightPath.getHeapView().subarray(0, count * 3));
            straight.straightPath.destroy();
            straight.straightPathFlags.destroy();
            straight.straightPathRefs.destroy();
            return {corners, count, complete};
        } finally {
            polys.destroy();
        }
    }

    // out: corners (3 each, up to maxCorners); returns the count, -1 when there is no path, with
    // the complete flag in complete[0].
    findPath(from, to, extents, out, maxCorners, complete) {
        const path = this.planPath(from, to, extents);
        if (!path)
            return -1;
        const count = Math.min(path.count, maxCorners);
        out.set(path.corners.subarray(0, count * 3));
        complete[0] = path.complete ? 1 : 0;
        return count;
    }

    // out: t, normal (3), start (3); returns false when `from` is off the mesh.
    raycast(from, to, extents, out) {
        const start = this.nearestPoly(from, extents);
        if (!start.nearestRef)
            return false;
        const hit = this.query.raycast(start.nearestRef, start.nearestPoint, {x: to[0], y: to[1], z: to[2]});
        out[0] = hit.t;
        out[1] = hit.hitNormal.x;
        out[2] = hit.hitNormal.y;
        out[3] = hit.hitNormal.z;
        out[4] = start.nearestPoint.x;
        out[5] = start.nearestPoint.y;
        out[6] = start.nearestPoint.z;
        return true;
    }
}

// settings: see S; verts and tris: the ground soup; bounds: min (3) and max (3). Returns the
// world's id, 0 when nothing walkable came of it.
export function build(settings, verts, tris, bounds) {
    const result = generateTileCache(
        verts,
        tris,
        {
            cs: settings[S.cellSize],
            ch: settings[S.cellHeight],
            tileSize: settings[S.tileSize],
            walkableSlopeAngle: settings[S.agentMaxSlope],
            walkableHeight: settings[S.walkableHeight],
            walkableClimb: settings[S.walkableClimb],
            walkableRadius: settings[S.walkableRadius],
            maxSimplificationError: 1.3,
            expectedLayersPerTile: 4,
            maxObstacles: Math.max(1, settings[S.maxObstacles]),
            bounds: [
                [bounds[0], bounds[1], bounds[2]],
                [bounds[3], bounds[4], bounds[5]],
            ],
            // Every walkable polygon can be walked; the default query filter then accepts it.
            tileCacheMeshProcess: new TileCacheMeshProcess((params, areas, flags) => {
                for (let i = 0; i < params.polyCount(); ++i)
                    flags.set(i, areas.get(i) === Detour.DT_TILECACHE_WALKABLE_AREA ? 1 : 0);
            }),
        },
        true,
    );
    // The layers a tile holds bound how many tiles one obstacle touches.
    let layersPerTile = 1;
    for (const tile of result.intermediates.tileIntermediates) {
        if (tile.heightfieldLayerSet) {
            layersPerTile = Math.max(layersPerTile, tile.heightfieldLayerSet.nlayers());
            freeHeightfieldLayerSet(tile.heightfieldLayerSet);
        }
        if (tile.compactHeightfield)
            freeCompactHeightfield(tile.compactHeightfield);
        if (tile.heightfield)
            freeHeightfield(tile.heightfield);
    }
    result.intermediates.chunkyTriMesh?.raw && Raw.destroy(result.intermediates.chunkyTriMesh.raw);
    if (!result.success)
        return 0;
    const world = new NavWorld(Float32Array.from(settings), result.tileCache, result.navMesh, layersPerTile, [
        bounds[0],
        bounds[1],
        bounds[2],
    ]);
    const id = nextWorld++;
    worlds.set(id, world);
    return id;
}

export function world(id) { return worlds.get(id); }

export function free(id) {
    const w = worlds.get(id);
    if (!w)
        return;
    worlds.delete(id);
    w.destroy();
}
