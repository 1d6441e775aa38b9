// An SMSC on the npm package smpp's server, for the interoperability tests: accepts any bind,
// answers every submit_sm with an id, sends a delivery receipt (deliver_sm, with the text and
// the receipted_message_id/message_state parameters) when one is asked for, reassembles
// concatenated parts by their UDH, and answers enquire_link and unbind.
//
// It prints one line per event on stdout, words separated by spaces, for the test to read:
//   listening port=N
//   bind command=bind_transceiver system_id=S password=P interface_version=52
//   submit seq=N to=NUMBER data_coding=N esm_class=N registered_delivery=N id=ID
//   message to=NUMBER parts=N data_coding=N decoded=HEX
//     (the whole text as the package decoded it, reassembled: UTF-16BE octets in hex)
//   receipt_acked seq=N status=N
//   enquire_link seq=N
//   unbind seq=N
//   closed
// Run: node server.js [port]   (0 or none: an ephemeral port on 127.0.0.1)
'use strict';
const smpp = require('smpp');

const port = Number(process.argv[2] || 0);
let nextId = 0x5a000;

function print(line) {
    process.stdout.write(line + '\n');
}

// The text of a short_message as the package decoded it (GSM 03.38, Latin-1 or UCS-2 by its
// data_coding, after the UDH); a JS string holds UTF-16 units.
function decodedText(pdu) {
    const value = pdu.short_message;
    const message = Buffer.isBuffer(value) ? value : value && value.message;
    if (typeof message === 'string')
        return message;
    return Buffer.isBuffer(message) ? message.toString('latin1') : '';
}

// Big-endian UTF-16 octets of a string, in hex.
function utf16Hex(text) {
    const octets = Buffer.alloc(text.length * 2);
    for (let i = 0; i < text.length; ++i)
        octets.writeUInt16BE(text.charCodeAt(i), i * 2);
    return octets.toString('hex');
}

// The concatenation element (IEI 00 or 08) of a decoded UDH list, or null.
function concatOf(pdu) {
    const value = pdu.short_message;
    if (!value || !value.udh)
        return null;
    for (const element of value.udh) {
        if (element[0] === 0x00 && element[1] === 3)
            return {ref: element[2], total: element[3], number: element[4]};
        if (element[0] === 0x08 && element[1] === 4)
            return {ref: element.readUInt16BE(2), total: element[4], number: element[5]};
    }
    return null;
}

function twoDigits(n) {
    return String(n).padStart(2, '0');
}

function receiptDate(date) {
    return twoDigits(date.getUTCFullYear() % 100) + twoDigits(date.getUTCMonth() + 1) +
        twoDigits(date.getUTCDate()) + twoDigits(date.getUTCHours()) + twoDigits(date.getUTCMinutes());
}

const server = smpp.createServer(session => {
    const partials = new Map();  // "to/ref" -> {total, parts: []}

    function whole(to, dataCoding, text, parts) {
        print(`message to=${to} parts=${parts} data_coding=${dataCoding} decoded=${utf16Hex(text)}`);
    }

    for (const command of ['bind_transceiver', 'bind_transmitter', 'bind_receiver']) {
        session.on(command, pdu => {
            print(`bind command=${command} system_id=${pdu.system_id} password=${
                pdu.password} interface_version=${pdu.interface_version}`);
            session.send(pdu.response({system_id: 'node-smsc'}));
        });
    }

    session.on('submit_sm', pdu => {
        const id = (nextId++).toString(16).toUpperCase();
        const to = pdu.destination_addr;
        print(`submit seq=${pdu.sequence_number} to=${to} data_coding=${pdu.data_coding} esm_class=${
            pdu.esm_class} registered_delivery=${pdu.registered_delivery} id=${id}`);
        session.send(pdu.response({message_id: id}));

        const text = decodedText(pdu);
        const concat = concatOf(pdu);
        if (concat === null) {
            whole(to, pdu.data_coding, text, 1);
        } else {
            const key = `${to}/${concat.ref}`;
            const entry = partials.get(key) || {total: concat.total, parts: []};
            entry.parts[concat.number - 1] = text;
            partials.set(key, entry);
            if (entry.parts.filter(Boolean).length === entry.total) {
                partials.delete(key);
                whole(to, pdu.data_coding, entry.parts.join(''), entry.total);
            }
        }

        if ((pdu.registered_delivery & 0x03) === 1) {
            const now = receiptDate(new Date());
            const text = `id:${id} sub:001 dlvrd:001 submit date:${now} done date:${
                now} stat:DELIVRD err:000 text:`;
            setImmediate(() => {
                session.deliver_sm({
                    source_addr_ton: pdu.dest_addr_ton,
                    source_addr_npi: pdu.dest_addr_npi,
                    source_addr: to,
                    dest_addr_ton: pdu.source_addr_ton,
                    dest_addr_npi: pdu.source_addr_npi,
                    destination_addr: pdu.source_addr,
                    esm_class: 0x04,
                    data_coding: 0,
                    short_message: Buffer.from(text, 'latin1'),
                    receipted_message_id: id,
                    message_state: 2,
                }, resp => {
                    print(`receipt_acked seq=${resp.sequence_number} status=${resp.command_status}`);
                });
            });
        }
    });

    session.on('enquire_link', pdu => {
        print(`enquire_link seq=${pdu.sequence_number}`);
        session.send(pdu.response());
    });

    session.on('unbind', pdu => {
        print(`unbind seq=${pdu.sequence_number}`);
        session.send(pdu.response());
        session.close();
    });

    session.on('unknown', pdu => {
        session.send(pdu.response());
    });

    session.on('error', error => {
        print(`error ${String(error.message || error).replace(/\s+/g, '_')}`);
    });

    session.on('close', () => print('closed'));
});

server.listen(port, '127.0.0.1', () => {
    print(`listening port=${server.address().port}`);
});

// Never outlive a test that forgot us.
setTimeout(() => process.exit(0), 300000).unref();
