// The program's calls to the page (declared in page.h). Each hands its work to the page's
// modules, which web/page.js passes in as Module.page; the waiting ones give the page the
// processor until their promise settles.
mergeInto(LibraryManager.library, {
  page_now: function () {
    return performance.now() / 1000;
  },

  page_wall_time: function (fields) {
    const date = new Date();
    HEAP32.set([date.getFullYear(), date.getMonth() + 1, date.getDate(),
                date.getHours(), date.getMinutes(), date.getSeconds()], fields >> 2);
  },

  page_wait_until: function (time) {
    return Asyncify.handleAsync(() => Module.page.keyboard.waitUntil(time));
  },

  page_yield: function () {
    return Asyncify.handleSleep((wakeUp) => setTimeout(wakeUp, 0));
  },

  page_next_key: function () {
    return Module.page.keyboard.next();
  },

  page_confirm_end: function () {
    return Asyncify.handleAsync(async () => ((await Module.page.confirmEnd()) ? 1 : 0));
  },

  page_present: function (rgba, border) {
    Module.page.screen.show(HEAPU8.subarray(rgba, rgba + 320 * 200 * 4), border);
  },

  page_keep_shot: function (name, rgba) {
    Module.page.keepsakes.keepShot(UTF8ToString(name), HEAPU8.slice(rgba, rgba + 320 * 200 * 4));
  },

  page_play_tone: function (start, now, frequency, duration) {
    Module.page.speaker.play(start, now, frequency, duration);
  },

  page_stop_sound: function (now) {
    Module.page.speaker.stop(now);
  },

  // A browser without storage (or one that refuses it) still plays: the directory is then
  // an ordinary one of the page, and the log lasts as long as the page.
  page_open_storage__deps: ['$FS', '$IDBFS'],
  page_open_storage: function (directory) {
    const path = UTF8ToString(directory);
    return Asyncify.handleSleep((wakeUp) => {
      FS.mkdir(path);
      if (typeof indexedDB === 'undefined') {
        Module.page.storageFailed('no IndexedDB');
        wakeUp();
        return;
      }
      FS.mount(IDBFS, {}, path);
      FS.syncfs(true, (error) => {
        if (error) {
          FS.unmount(path);
          Module.page.storageFailed(error);
        }
        wakeUp();
      });
    });
  },

  page_program_ended: function (status) {
    Module.page.ended(status);
  },
});
