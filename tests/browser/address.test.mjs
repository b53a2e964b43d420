// What the page's address asks of the program.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { runOfAddress } from '../../web/address.js';

test('the address gives the program its command line, scripted with any of clock, date and keys', () => {
  const startedAt = new Date(1943, 5, 15, 14, 5, 9);
  const cases = [
    ['', [], false],
    ['?orders=6&pace=12&volume=3', ['--orders', '6', '--pace', '12'], false],
    ['?clock=12:00:07', ['--headless', '--clock', '12:00:07'], true],
    ['?keys=key%20F3%0Apasses%202&date=06-15-1943&orders=6',
      ['--orders', '6', '--headless', '--date', '06-15-1943', '--keys', '/run/keys'], true],
    ['?keys', ['--headless', '--keys', '/run/keys'], true],
    ['?record', ['--record', '/recordings/subpatrol-1943-06-15-14-05-09.rec'], false],
  ];
  for (const [query, commandLine, scripted] of cases) {
    const run = runOfAddress(new URLSearchParams(query), startedAt);
    assert.deepEqual(run.commandLine, commandLine, query);
    assert.equal(run.scripted, scripted, query);
  }
  assert.equal(runOfAddress(new URLSearchParams('?keys=key%20F3%0Apasses%202')).script, 'key F3\npasses 2');
});
