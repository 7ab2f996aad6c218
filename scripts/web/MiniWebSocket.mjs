// Just enough of a WebSocket client for Chromium's DevTools socket on loopback, for Node
// versions without a built-in one (Debian's Node 18): text frames, masked as a client must
// send them, of any length, and close. Same surface as the part of WebSocket the test uses:
// onopen, onmessage({data}), onerror, send(text), close().
import crypto from 'node:crypto';
import net from 'node:net';

export class MiniWebSocket {
  constructor(url) {
    const u = new URL(url);
    this.onopen = this.onmessage = this.onerror = null;
    this.buffer = Buffer.alloc(0);
    this.open = false;
    this.socket = net.connect(Number(u.port), u.hostname, () => {
      const key = crypto.randomBytes(16).toString('base64');
      this.socket.write(`GET ${u.pathname}${u.search} HTTP/1.1\r\nHost: ${u.host}\r\n` +
        'Upgrade: websocket\r\nConnection: Upgrade\r\n' +
        `Sec-WebSocket-Key: ${key}\r\nSec-WebSocket-Version: 13\r\n\r\n`);
    });
    this.socket.on('data', (chunk) => this.receive(chunk));
    this.socket.on('error', (e) => this.onerror && this.onerror(e));
  }

  receive(chunk) {
    this.buffer = Buffer.concat([this.buffer, chunk]);
    if (!this.open) {
      const end = this.buffer.indexOf('\r\n\r\n');
      if (end < 0) return;
      const head = this.buffer.subarray(0, end).toString();
      this.buffer = this.buffer.subarray(end + 4);
      if (!/^HTTP\/1\.1 101/.test(head)) {
        if (this.onerror) this.onerror(new Error('no WebSocket upgrade: ' + head.split('\r\n')[0]));
        return;
      }
      this.open = true;
      if (this.onopen) this.onopen();
    }
    for (;;) {
      if (this.buffer.length < 2) return;
      const op = this.buffer[0] & 0x0f;
      let len = this.buffer[1] & 0x7f, at = 2;
      if (len === 126) {
        if (this.buffer.length < 4) return;
        len = this.buffer.readUInt16BE(2); at = 4;
      } else if (len === 127) {
        if (this.buffer.length < 10) return;
        len = Number(this.buffer.readBigUInt64BE(2)); at = 10;
      }
      if (this.buffer.length < at + len) return;
      const payload = this.buffer.subarray(at, at + len);
      this.buffer = this.buffer.subarray(at + len);
      // DevTools sends each message as one text frame; anything else but close is ignored.
      if (op === 1 && this.onmessage) this.onmessage({ data: payload.toString() });
      if (op === 8) this.socket.end();
    }
  }

  send(text) {
    const data = Buffer.from(text);
    const mask = crypto.randomBytes(4);
    let head;
    if (data.length < 126) {
      head = Buffer.from([0x81, 0x80 | data.length]);
    } else if (data.length < 65536) {
      head = Buffer.alloc(4); head[0] = 0x81; head[1] = 0x80 | 126; head.writeUInt16BE(data.length, 2);
    } else {
      head = Buffer.alloc(10); head[0] = 0x81; head[1] = 0x80 | 127;
      head.writeBigUInt64BE(BigInt(data.length), 2);
    }
    for (let i = 0; i < data.length; ++i) data[i] ^= mask[i & 3];
    this.socket.write(Buffer.concat([head, mask, data]));
  }

  close() { this.socket.end(); }
}
