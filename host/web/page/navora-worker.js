// The generator's worker: its own instance of the core, of which it calls the pure generator
// only (no scene, file or host call), so the page goes on drawing and playing meanwhile.
// A message {rows, cols, level, seed, fleet} is answered with the made puzzle's JSON.
'use strict';
importScripts('navora.js');
const ready = createNavora({ locateFile: (file) => file, print: () => {}, printErr: () => {} });
onmessage = async (event) => {
  const core = await ready;
  const { rows, cols, level, seed, fleet } = event.data;
  postMessage(core.makePuzzleJson(rows, cols, fleet || [], level, String(seed)));
};
