// The review's worker, placed before the compiled converter in vgachess-annotate.js: the
// page (review.js) sends the record and what to annotate, the worker tells how far it is
// and sends back the annotated PGN and the review's lines.
//   {record: bytes, game: N (0 every game, -1 the list of games), depth: N}
//   -> {progress: {game, done, moves}} ..., then {pgn: text, review: text, skipped: N}
'use strict';

const WorkFolder = '/work';
const pendingRequests = [];
let converterReady = false;

function annotate(request) {
  FS.writeFile(WorkFolder + '/weplayed.txt', request.record);
  const skipped = Module.ccall('WebAnnotateRecord', 'number', ['string', 'string', 'string', 'number', 'number'],
                               [WorkFolder + '/weplayed.txt', WorkFolder + '/annotated.pgn', WorkFolder + '/review.txt',
                                request.depth || Module.ccall('WebAnnotationDepth', 'number', [], []), request.game]);
  const read = name => FS.readFile(WorkFolder + '/' + name, {encoding: 'utf8'});
  postMessage({pgn: read('annotated.pgn'), review: read('review.txt'), skipped});
}

self.onmessage = event => {
  if (converterReady)
    annotate(event.data);
  else
    pendingRequests.push(event.data);
};

Module.onRuntimeInitialized = () => {
  FS.mkdir(WorkFolder);
  converterReady = true;
  while (pendingRequests.length > 0) annotate(pendingRequests.shift());
};
