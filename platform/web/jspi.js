// The page's glue for browsers that suspend a program on a promise (JSPI): the program's
// waits return promises, their imports are made suspending, and main returns a promise, so
// that nothing in the program is built to be suspended (ASYNCIFY). The page loads this build
// where WebAssembly.Suspending exists (index.html), and the other one elsewhere.
const SuspendingWaits = ['WaitForKeyEvent', 'YieldToBrowser', 'SleepFor'];

Module.instantiateWasm = function (imports, receiveInstance) {
  // A wait the program never calls is left out of its imports by the link.
  for (const name of SuspendingWaits)
    if (imports.env[name]) imports.env[name] = new WebAssembly.Suspending(imports.env[name]);
  WebAssembly.instantiateStreaming(fetch(wasmBinaryFile, {credentials: 'same-origin'}), imports).then(result => {
    const exports = Object.assign({}, result.instance.exports);
    exports.main = WebAssembly.promising(result.instance.exports.main);
    receiveInstance({exports});
  }, reason => abort(`${wasmBinaryFile} did not load: ${reason}`));  // the page says so (Module.onAbort)
  return {};
};

// Runs main as the runtime's callMain does, but waits for its promise before the exit.
Module.startMain = function (args) {
  const argc = args.length + 1;
  const argv = stackAlloc((argc + 1) * 4);
  HEAP32[argv >> 2] = allocateUTF8OnStack(thisProgram);
  for (let i = 1; i < argc; i++) HEAP32[(argv >> 2) + i] = allocateUTF8OnStack(args[i - 1]);
  HEAP32[(argv >> 2) + argc] = 0;
  const ended = error => {
    if (!(error instanceof ExitStatus)) throw error;  // an exit() of the program's: already reported
  };
  Module._main(argc, argv).then(code => {
    try {
      exit(code, true);
    } catch (error) {
      ended(error);
    }
  }, ended);
};
