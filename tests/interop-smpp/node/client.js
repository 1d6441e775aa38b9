// The npm package smpp's client sending a group send, for the benchmark beside our session:
// binds as a transceiver, sends `count` submit_sm (one text to numbers "+336" and eight
// digits counted from 1) with at most `window` awaiting their answer, answers any
// deliver_sm, unbinds and leaves.
// Run: node client.js PORT COUNT WINDOW TEXT [SYSTEM_ID PASSWORD]
// Prints "sent N refused R seconds S" (S from the connection to the unbind's answer).
'use strict';
const smpp = require('smpp');

const [port, count, window] = process.argv.slice(2, 5).map(Number);
const text = Buffer.from(process.argv[5] || '', 'latin1');
const systemId = process.argv[6] || 'demo';
const password = process.argv[7] || 'demo';

const started = process.hrtime.bigint();
const session = smpp.connect({url: `smpp://127.0.0.1:${port}`});
let next = 0;
let answered = 0;
let refused = 0;

function fail(why) {
    process.stderr.write(`client: ${why}\n`);
    process.exit(1);
}

function submitNext() {
    const i = next++;
    session.submit_sm({
        source_addr_ton: 1,
        source_addr_npi: 1,
        source_addr: '33698765432',
        dest_addr_ton: 1,
        dest_addr_npi: 1,
        destination_addr: '336' + String(i + 1).padStart(8, '0'),
        registered_delivery: 1,
        data_coding: 0,
        short_message: text,
    }, pdu => {
        if (pdu.command_status !== 0)
            ++refused;
        if (++answered === count) {
            session.unbind({}, () => {
                const seconds = Number(process.hrtime.bigint() - started) / 1e9;
                process.stdout.write(`sent ${answered - refused} refused ${refused} seconds ${seconds}\n`);
                session.close();
                process.exit(0);
            });
        } else if (next < count) {
            submitNext();
        }
    });
}

session.on('error', error => fail(error.message || String(error)));
session.on('deliver_sm', pdu => session.send(pdu.response()));
session.on('enquire_link', pdu => session.send(pdu.response()));
session.bind_transceiver({system_id: systemId, password: password}, pdu => {
    if (pdu.command_status !== 0)
        fail(`bind refused: ${pdu.command_status}`);
    for (let i = 0; i < window && next < count; ++i)
        submitNext();
});
