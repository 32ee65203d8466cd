// Node has no Web Audio: a silent stand-in with the few members SDL's audio driver touches, so
// that SDL2_mixer opens its device and decodes clips as in a page. Only the smoke test uses it.
if (typeof process === 'object' && typeof AudioContext === 'undefined') {
  globalThis.AudioContext = class {
    constructor() {
      this.sampleRate = 44100;
      this.state = 'running';
      this.destination = {};
      this.currentTime = 0;
    }
    createScriptProcessor() {
      return { connect() {}, disconnect() {}, onaudioprocess: null };
    }
    createBuffer() {
      return { getChannelData() { return new Float32Array(0); } };
    }
    resume() { return Promise.resolve(); }
    close() { return Promise.resolve(); }
  };
  // SDL asks the navigator whether a microphone could be had.
  if (typeof navigator === 'undefined') globalThis.navigator = {};
  // SDL resumes a suspended context on the first key or click of the page's document.
  if (typeof document === 'undefined') {
    globalThis.document = { addEventListener() {}, removeEventListener() {}, getElementById() { return null; } };
  }
}
