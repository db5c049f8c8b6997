// What the random rooms share: numbers drawn from a seed (mulberry32), and
// bytes as hex ("-" for none).

export const seeded = (seedText) => {
  let seed = Number(seedText) >>> 0
  const rand = () => {
    seed = (seed + 0x6d2b79f5) >>> 0
    let t = seed
    t = Math.imul(t ^ (t >>> 15), t | 1)
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61)
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296
  }
  const int = (n) => Math.floor(rand() * n)
  const pick = (a) => a[int(a.length)]
  return { rand, int, pick }
}

export const hex = (u8) => (u8.length === 0 ? '-' : Buffer.from(u8).toString('hex'))
