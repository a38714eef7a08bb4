// Starts the game in the page: downloads the engine and the data file with
// a progress bar of our own, keeps the data folder in browser storage, and
// hands over to the engine's main loop.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const status = document.getElementById('status');
  const DATA_FOLDER = '/libsdl';  // where SDL keeps the game's data folder

  function fail(message) {
    loading.classList.add('failed');
    loading.style.display = '';
    status.textContent = message;
  }

  // Both downloads feed one bar: the byte counts come from the responses.
  const sizes = {}, loaded = {};
  function showProgress() {
    let total = 0, done = 0;
    for (const k in sizes) {
      total += sizes[k];
      done += loaded[k];
    }
    if (total > 0) progress.style.width = (100 * done / total).toFixed(1) + '%';
  }
  async function download(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status);
    sizes[url] = Number(response.headers.get('Content-Length')) || 0;
    loaded[url] = 0;
    const reader = response.body.getReader();
    const parts = [];
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      parts.push(value);
      loaded[url] += value.length;
      showProgress();
    }
    const bytes = new Uint8Array(loaded[url]);
    let at = 0;
    for (const p of parts) {
      bytes.set(p, at);
      at += p.length;
    }
    return bytes.buffer;
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const s = document.createElement('script');
      s.src = src;
      s.onload = resolve;
      s.onerror = () => reject(new Error(src));
      document.body.appendChild(s);
    });
  }

  // The data folder lives in IndexedDB: read in before the game starts,
  // written back every second (only changed files move) and when the page
  // goes to the background or away.
  let syncing = false;
  function persist() {
    if (syncing || !window.Module.FS) return;
    syncing = true;
    Module.FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.warn('nocta: cannot save the data folder', err);
    });
  }
  function mountDataFolder(module) {
    const FS = module.FS;
    FS.mkdir(DATA_FOLDER);
    FS.mount(FS.filesystems.IDBFS, {}, DATA_FOLDER);
    module.addRunDependency('data folder');
    FS.syncfs(true, (err) => {
      if (err) console.warn('nocta: cannot read the data folder', err);
      module.removeRunDependency('data folder');
    });
  }

  // Options for the game from the address: index.html?args=--scene+Stage1.
  // An address is anyone's to send, so it may choose what is played and how,
  // never a file to write or a folder to load the game from: only these
  // options are taken (with how many values each has); others are dropped.
  const ADDRESS_OPTIONS = {
    '--scene': 1, '--input': 1, '--seed': 1, '--lang': 1, '--render-scale': 1,
    '--debug': 0, '--autoplay': 0, '--stats': 0, '--log': 0,
  };
  function commandLine() {
    const words = (new URLSearchParams(location.search).get('args') || '').split(' ')
        .filter((a) => a.length);
    const kept = [];
    for (let i = 0; i < words.length; ++i) {
      const values = Object.prototype.hasOwnProperty.call(ADDRESS_OPTIONS, words[i]) ? ADDRESS_OPTIONS[words[i]] : -1;
      if (values < 0) {
        console.warn('nocta: not taken from the address: ' + words[i]);
        continue;
      }
      kept.push(...words.slice(i, i + 1 + values));
      i += values;
    }
    return kept;
  }

  // A text field the game asks for (the safe's digits) opens the phone's
  // keyboard through a hidden field; what is typed goes to the game.
  const textInput = document.getElementById('text-input');
  textInput.addEventListener('input', () => {
    const text = textInput.value;
    textInput.value = '';
    if (text && window.Module && Module.ccall) Module.ccall('nocta_web_text', null, ['string'], [text]);
  });

  // Browsers start sound only from inside the handler of a user's gesture,
  // and a touch counts as one only at its end: the engine's own resume on
  // the first touch's start is refused, and it does not try again. So every
  // audio context made here is resumed at each gesture until it plays.
  const audioContexts = [];
  const NativeAudioContext = window.AudioContext || window.webkitAudioContext;
  if (NativeAudioContext) {
    window.AudioContext = class extends NativeAudioContext {
      constructor(...args) {
        super(...args);
        audioContexts.push(this);
      }
    };
  }
  function resumeAudio() {
    for (const c of audioContexts)
      if (c.state === 'suspended') c.resume().catch(() => {});
  }
  for (const type of ['touchend', 'pointerup', 'mousedown', 'keydown'])
    document.addEventListener(type, resumeAudio, true);

  const fullscreen = document.getElementById('fullscreen');
  fullscreen.addEventListener('click', () => {
    const root = document.documentElement;
    (root.requestFullscreen || root.webkitRequestFullscreen).call(root);
    canvas.focus();
  });

  // Nothing under the game moves: no scrolling, pinching or long-press menu.
  const stop = (e) => e.preventDefault();
  for (const type of ['touchmove', 'gesturestart', 'gesturechange', 'contextmenu'])
    document.addEventListener(type, stop, {passive: false});
  // Keys reach the game, not the page (no scrolling by space or arrows).
  canvas.addEventListener('pointerdown', () => canvas.focus());

  async function start() {
    if (!window.WebAssembly) return fail('このブラウザは WebAssembly に対応していません');
    const [wasm, data] = await Promise.all([download('nocta.wasm'), download('nocta.data')]);
    window.Module = {
      canvas: canvas,
      arguments: commandLine(),
      preRun: [mountDataFolder],
      getPreloadedPackage: () => data,
      instantiateWasm: (imports, done) => {
        WebAssembly.instantiate(wasm, imports).then((r) => done(r.instance),
                                                   (e) => fail(String(e)));
        return {};
      },
      // Called by the engine once its first frame is drawn.
      onFirstFrame: () => {
        loading.style.display = 'none';
        document.body.classList.add('playing');
        window.noctaFirstFrameMs = performance.now();
        setInterval(persist, 1000);
      },
      print: (t) => console.log(t),
      printErr: (t) => console.warn(t),
      onAbort: (what) => fail('エラー: ' + what),
    };
    document.addEventListener('visibilitychange', () => {
      if (document.hidden) persist();
    });
    window.addEventListener('pagehide', persist);
    await loadScript('nocta-data.js');
    await loadScript('nocta.js');
  }

  // Offline play after the first visit (browsers allow it on https and on
  // this machine's own address only).
  if ('serviceWorker' in navigator && window.isSecureContext)
    navigator.serviceWorker.register('sw.js').catch(() => {});

  start().catch((e) => fail('読み込めませんでした: ' + e.message));
})();
