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
    document.body.classList.remove('playing');
    loading.classList.add('failed');
    loading.style.display = '';
    status.textContent = message;
  }

  // A phone's screen has three device pixels to a CSS pixel: a canvas that
  // size costs the software and the GPU what 2532x1170 pixels cost, for a
  // picture no eye tells from one at two. The engine sizes its canvas by
  // the page's pixel ratio, so the page answers with one capped at 2 and,
  // on a touch screen, at what keeps the canvas near 1.5 million pixels.
  // The render-scale setting applies on top of it to the 3D view alone.
  const nativeRatio = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ||
                      Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio');
  const MAX_RATIO = 2, PHONE_PIXELS = 1.5e6;
  function canvasRatio() {
    const real = nativeRatio.get.call(window) || 1;
    let cap = MAX_RATIO;
    if (matchMedia('(pointer: coarse)').matches) {
      const area = Math.max(1, window.innerWidth * window.innerHeight);
      cap = Math.min(cap, Math.max(1, Math.sqrt(PHONE_PIXELS / area)));
    }
    return Math.min(real, cap);
  }
  if (nativeRatio && nativeRatio.get)
    Object.defineProperty(window, 'devicePixelRatio', {configurable: true, get: canvasRatio});

  // Both downloads feed one bar. The sizes come from the build: a server
  // that compresses the files sends their compressed length.
  const SIZES = @SIZES@;
  const sizes = {}, loaded = {};
  function showProgress() {
    let total = 0, done = 0;
    for (const k in sizes) {
      total += sizes[k];
      done += Math.min(loaded[k], sizes[k]);
    }
    if (total > 0) progress.style.width = (100 * done / total).toFixed(1) + '%';
  }
  // The response's body, counted into the bar as it arrives.
  async function counted(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status);
    sizes[url] = SIZES[url] || Number(response.headers.get('Content-Length')) || 0;
    loaded[url] = 0;
    const reader = response.body.getReader();
    return new ReadableStream({
      async pull(controller) {
        const {done, value} = await reader.read();
        if (done) return controller.close();
        loaded[url] += value.length;
        showProgress();
        controller.enqueue(value);
      },
    });
  }
  async function download(url) {
    return new Response(await counted(url)).arrayBuffer();
  }
  // The engine compiles while it downloads, whatever type the server gives.
  async function compileWhileDownloading(url) {
    const body = await counted(url);
    const response = new Response(body, {headers: {'Content-Type': 'application/wasm'}});
    return WebAssembly.compileStreaming ? WebAssembly.compileStreaming(response)
                                        : WebAssembly.compile(await response.arrayBuffer());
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

  // The data folder lives in IndexedDB: read in before the game starts, and
  // written back as soon as the game has written a file in it (a write asked
  // for during another runs after it). A write stores only what this tab
  // changed since it read the folder in or last wrote it: the files it
  // wrote, and the removal of files it removed. So a run's recording,
  // written every second, costs one file a write, and another tab's saves
  // (its settings, its own files) are never put back or removed by this one.
  let mount = null, written = null, changed = false, syncing = false;
  function persist() {
    if (!written || !changed || syncing) return;
    syncing = true;
    changed = false;
    const IDBFS = Module.FS.filesystems.IDBFS;
    const done = (err, local) => {
      syncing = false;
      if (err) {
        changed = true;
        console.warn('nocta: cannot save the data folder', err);
      } else {
        written = local.entries;
        persist();
      }
    };
    IDBFS.getLocalSet(mount, (err, local) => {
      if (err) return done(err);
      IDBFS.getDB(mount.mountpoint, (err, db) => {
        if (err) return done(err);
        IDBFS.reconcile(local, {type: 'remote', db: db, entries: written},
                        (err) => done(err, local));
      });
    });
  }
  function mountDataFolder(module) {
    const FS = module.FS;
    FS.mkdir(DATA_FOLDER);
    mount = FS.mount(FS.filesystems.IDBFS, {}, DATA_FOLDER).mount;
    module.addRunDependency('data folder');
    FS.syncfs(true, (err) => {
      if (err) console.warn('nocta: cannot read the data folder', err);
      FS.filesystems.IDBFS.getLocalSet(mount, (err, local) => {
        written = err ? {} : local.entries;
        module.removeRunDependency('data folder');
      });
    });
  }

  // Options for the game from the address: index.html?args=--scene+Stage1.
  // An address is anyone's to send, so it may choose what is played and how,
  // never a file to write or a folder to load the game from: only these
  // options are taken (with how many values each has); others are dropped.
  const ADDRESS_OPTIONS = {
    '--scene': 1, '--input': 1, '--seed': 1, '--lang': 1, '--text-lang': 1,
    '--render-scale': 1, '--debug': 0, '--autoplay': 0, '--stats': 0, '--log': 0,
  };
  function commandLine() {
    const words = (new URLSearchParams(location.search).get('args') || '').split(' ')
        .filter((a) => a.length);
    const kept = [];
    for (let i = 0; i < words.length; ++i) {
      const known = Object.prototype.hasOwnProperty.call(ADDRESS_OPTIONS, words[i]);
      const values = known ? ADDRESS_OPTIONS[words[i]] : -1;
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

  // The game is laid out for a landscape screen: full screen locks it
  // there where the browser allows, and an upright phone shows a screen
  // asking to turn it (style.css) while the game waits in its pause menu.
  const fullscreen = document.getElementById('fullscreen');
  fullscreen.addEventListener('click', () => {
    const root = document.documentElement;
    const asked = (root.requestFullscreen || root.webkitRequestFullscreen).call(root);
    const lock = () => screen.orientation && screen.orientation.lock &&
                       screen.orientation.lock('landscape').catch(() => {});
    if (asked && asked.then) asked.then(lock, () => {});
    canvas.focus();
  });
  const upright = matchMedia('(orientation: portrait) and (pointer: coarse)');
  function onTurn() {
    if (upright.matches && document.body.classList.contains('playing') && window.Module &&
        Module.ccall)
      Module.ccall('nocta_web_away', null, [], []);
  }
  upright.addEventListener('change', onTurn);

  // Nothing under the game moves: no scrolling, pinching or long-press menu.
  const stop = (e) => e.preventDefault();
  for (const type of ['touchmove', 'gesturestart', 'gesturechange', 'contextmenu'])
    document.addEventListener(type, stop, {passive: false});
  // Keys reach the game, not the page (no scrolling by space or arrows). A
  // finger leaves the focus alone: it may be in the hidden field, whose
  // keyboard is open.
  canvas.addEventListener('pointerdown', (e) => {
    if (e.pointerType === 'mouse') canvas.focus();
  });
  // While the game wants text, a tap brings the phone's keyboard back if it
  // was closed: phones open it only for a focus given inside a gesture.
  document.addEventListener('touchend', () => {
    if (window.Module && Module.noctaWantsText && document.activeElement !== textInput)
      textInput.focus();
  }, true);

  // A phone may take the graphics away (long in the background, short of
  // memory): the engine asks for them back and waits in its pause menu,
  // and makes everything it drew with again once they are back.
  canvas.addEventListener('webglcontextlost', () => {
    persist();
    document.body.classList.add('context-lost');
  });
  canvas.addEventListener('webglcontextrestored', () => {
    document.body.classList.remove('context-lost');
  });

  // The screen's safe area (a notch, a status bar, a home indicator), for
  // the game to lay its interface out inside: CSS knows it, through a
  // probe's padding. A test may set window.noctaSafeAreaOverride (CSS
  // pixels, {left, top, right, bottom}) where a browser cannot fake it.
  const safeProbe = document.getElementById('safe-area');
  function reportSafeArea() {
    if (!window.Module || !Module.ccall) return;
    const style = getComputedStyle(safeProbe);
    const o = window.noctaSafeAreaOverride;
    const px = (side) => o ? Number(o[side]) || 0 : parseFloat(style['padding-' + side]) || 0;
    const w = canvas.clientWidth || window.innerWidth, h = canvas.clientHeight || window.innerHeight;
    Module.ccall('nocta_web_safe_area', null, Array(6).fill('number'),
                 [px('left'), px('top'), px('right'), px('bottom'), w, h]);
  }
  window.addEventListener('resize', reportSafeArea);
  window.addEventListener('orientationchange', () => setTimeout(reportSafeArea, 100));

  async function start() {
    if (!window.WebAssembly) return fail('このブラウザは WebAssembly に対応していません');
    const [engine, data] =
        await Promise.all([compileWhileDownloading('nocta.wasm'), download('nocta.data')]);
    window.Module = {
      canvas: canvas,
      arguments: commandLine(),
      preRun: [mountDataFolder],
      onRuntimeInitialized: () => reportSafeArea(),
      // The data file must be the one this build's loader was made with.
      getPreloadedPackage: (name, size) => {
        if (data.byteLength !== size) {
          fail('ゲームのファイルが揃っていません。ページを読み込み直してください');
          throw new Error('nocta.data: ' + data.byteLength + ' bytes, not ' + size);
        }
        return data;
      },
      instantiateWasm: (imports, done) => {
        WebAssembly.instantiate(engine, imports).then((instance) => done(instance, engine),
                                                     (e) => fail(String(e)));
        return {};
      },
      // Called by the engine once its first frame is drawn.
      onFirstFrame: () => {
        loading.style.display = 'none';
        document.body.classList.add('playing');
        window.noctaFirstFrameMs = performance.now();
        reportSafeArea();
        onTurn();
      },
      onDataChanged: () => {
        changed = true;
        persist();
      },
      onGameStopped: (message) => fail('エラーで止まりました: ' + message),
      print: (t) => console.log(t),
      printErr: (t) => console.warn(t),
      onAbort: (what) => fail('エラー: ' + what),
    };
    // A hidden tab gets no frames, so the game cannot pause its sound
    // itself until it is back: the page holds the sound meanwhile.
    // A hidden tab may be discarded without a word: the run's recording is
    // written out and stored as the tab goes.
    const flushAndPersist = () => {
      if (Module.ccall) Module.ccall('nocta_web_flush', null, [], []);
      persist();
    };
    document.addEventListener('visibilitychange', () => {
      if (document.hidden) {
        flushAndPersist();
        for (const c of audioContexts)
          if (c.state === 'running') c.suspend().catch(() => {});
      } else {
        resumeAudio();
      }
    });
    window.addEventListener('pagehide', flushAndPersist);
    await loadScript('nocta-data.js');
    await loadScript('nocta.js');
  }

  // Offline play after the first visit (browsers allow it on https and on
  // this machine's own address only).
  if ('serviceWorker' in navigator && window.isSecureContext)
    navigator.serviceWorker.register('sw.js').catch(() => {});

  start().catch((e) => fail('読み込めませんでした: ' + e.message));
})();
