// The page's side of the web backend (web_main.cpp, web_frame.cpp), put ahead of the game's
// code by the build.

// The preferences and the sound cache live in /data, kept in IndexedDB: read back before the
// game starts, and written back a moment after they change and when the page is left.
async function cakepartyLoadSavedData() {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  await new Promise(resolve => FS.syncfs(true, error => {
    if (error) console.warn('cakeparty: the saved data cannot be read', error);
    resolve();
  }));
  let saving = false;
  let again = false;
  const save = () => {
    if (saving) {
      again = true;
      return;
    }
    saving = true;
    FS.syncfs(false, error => {
      saving = false;
      if (error) console.warn('cakeparty: the saved data cannot be written', error);
      if (again) {
        again = false;
        save();
      }
    });
  };
  setInterval(save, 2000);
  addEventListener('pagehide', save);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState == 'hidden') save();
  });
}

// The game has ended with `code`: what it saved is written, then the page is told.
async function cakepartyEnded(code) {
  await new Promise(resolve => FS.syncfs(false, () => resolve()));
  window.cakepartyExitCode = code;
}

// A picture the game keeps for a grown-up, read from the page's files and handed to the browser
// as a download of its own name; 0 if it cannot be read.
function cakepartyOfferDownload(path, name) {
  let data;
  try {
    data = FS.readFile(path);
  } catch (error) {
    console.warn('cakeparty: the picture cannot be read', error);
    return 0;
  }
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([data], {type: 'image/png'}));
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  // The browser has read it long before this.
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  return 1;
}

function cakepartyTraceWanted() {
  return new URLSearchParams(location.search).get('trace') == '1';
}

function cakepartyAnimationFrame() {
  return new Promise(resolve => requestAnimationFrame(resolve));
}
