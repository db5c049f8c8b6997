// The acoustic page turn on pieces made for it, in fifty-three sets:
//   tuning    corpus::fresh_pieces (a cello, a trumpet, a bassoon, a horn, a
//             baritone choir and a guitar): their seeds were all measured on
//             the follower before any change was made for these pieces, and
//             all were played while it was mended
//   held_out  corpus::held_out_pieces (a viola, an alto saxophone, a harp, a
//             soprano, a tuba, a low clarinet and a piano's left hand): first
//             measured on the follower as it stood when they were made, and
//             never played to choose a change until the early turns of
//             the harp's and the soprano's skip takes were mended
//   unseen    corpus::unseen_pieces (an oboe, a flute's runs, a violin's
//             waltz on repeated G4s and an English horn's slow air): made
//             once the held-out set had been looked at, and measured on the
//             follower as it stood then
//   untried   corpus::untried_pieces (a clarinet's march with first and
//             second endings, a cello's gigue in 12/8, a trombone's chorale
//             in 3/2 and a piano's right hand in 3/8): made once the unseen
//             set had been looked at, and measured on the follower as it
//             stood then
//   unheard   corpus::unheard_pieces (an alto recorder's slow lament in 6/4
//             whose opening figure comes back on both pages, an
//             accordion's dance in 7/8 and a double bass's song in 5/4):
//             made once the untried set had been measured, and measured on
//             the follower as it stood then
//   replayed  corpus::replayed_pieces (an oboe's air whose bar played twice
//             opens on the figure the bar after it starts with): made once
//             the unheard set had been measured, and measured on the
//             follower as it stood then
//   untouched corpus::untouched_pieces (a piccolo's jig in 9/8, a marimba's
//             rondo in 5/8, an organ's hymn in 4/2 whose repeat runs over
//             the turn and back, a muted trumpet's march whose first page
//             closes on a pitch played twice, a harmonica's slow song and a
//             pizzicato bass line): made once the replayed set had been
//             measured, and measured on the follower as it stood then
//   unplayed  corpus::unplayed_pieces (a tenor saxophone's ballad in 12/8
//             whose repeat runs over the turn and back, a vibraphone's song
//             in 7/4, a harmonium's slow hymn whose first page closes on a
//             pitch played twice, a banjo's reel whose first ending closes a
//             page, a celesta's lullaby, an ocarina's dance in 7/8 and a
//             string ensemble's pavane in 9/4): made once the untouched set
//             had been measured, and measured on the follower as it stood
//             then
//   unrehearsed corpus::unrehearsed_pieces (a soprano saxophone's song in
//             8/8 whose repeat runs over the turn and back, a xylophone's
//             fast piece in 10/8, a harpsichord's gigue in 9/16 whose first
//             ending closes a page, a pan flute's slow lament in 4/8, a
//             fiddle's jig in 12/16 whose first page closes on a pitch
//             played twice, a tubular bells' peal in 11/8 and a brass
//             section's fanfare in 5/2 whose first page closes on a pitch
//             played three times): made once the unplayed set had been
//             measured, and measured on the follower as it stood then
//   unperformed corpus::unperformed_pieces (a synth voice's vocalise in
//             15/8 whose first page closes on a held note and whose second
//             moves on, a koto's song in 6/16 whose first page closes on a
//             pitch plucked three times, a shakuhachi's slow air in 2/1, a
//             baritone saxophone's song in 7/8 whose repeat runs over the
//             turn and back, a kalimba's fast dance in 13/8, a steel-string
//             guitar's tune in 5/8 whose first ending closes a page and a
//             clavinet's groove in 7/16 whose first page closes on a rest):
//             made once the unrehearsed set had been measured, and measured
//             on the follower as it stood then
//   unsung    corpus::unsung_pieces (a sitar's gat in 10/4 whose first page
//             closes on a pitch plucked three times, a whistle's fast dance
//             in 9/8 whose second page closes on a pitch played twice, an
//             electric piano's slow ballad in 11/8 whose first page closes
//             on a held note, an acoustic bass's walking line in 7/2 whose
//             repeat runs over the turn and back, a bandoneon's tango in
//             8/16 that slows before its turn and goes on slower, a
//             hammered dulcimer's dance in 5/16 whose first ending closes a
//             page, a jazz guitar's tune in 5/4 whose first page closes on
//             a rest and a steel drums' calypso in 8/4): made once the
//             unperformed set had been measured, and measured on the
//             follower as it stood then
//   unvoiced  corpus::unvoiced_pieces (a shamisen's song in 11/16 whose
//             first page closes on a pitch plucked twice, a music box's
//             waltz in 3/16, slow strings' slow elegy in 3/1, a shanai's air
//             in 14/8 whose repeat runs over the turn and back, a clean
//             electric guitar's fast jig in 12/4, a drawbar organ's chorale
//             in 6/2 in chords, a fretless bass's song in 9/2 in bass clef
//             and a muted electric guitar's riff in 13/16): made once the
//             unsung set had been measured, and measured on the follower as
//             it stood then
//   unfamiliar corpus::unfamiliar_pieces (tremolo strings' slow lament in
//             11/4, a bagpipe's march in 14/16 whose repeat runs over the
//             turn and back, a honky-tonk piano's stomp in 10/16 in chords,
//             a picked bass's fast groove in 16/8 in bass clef whose first
//             page closes on a pitch picked twice, an overdriven electric
//             guitar's riff in 13/4, a blown bottle's air in 15/16, a synth
//             brass's fanfare in 15/4 and a rock organ's gospel song in 8/2
//             in chords): made once the unvoiced set had been measured, and
//             measured on the follower as it stood then
//   unrecorded corpus::unrecorded_pieces (an electric grand piano's ballad
//             in 16/4 in chords, a timpani processional in 17/8 in bass
//             clef whose first page closes on a pitch struck twice, a slap
//             bass's fast funk line in 18/8 in bass clef, synth strings'
//             slow nocturne in 17/4, a square-wave lead's reel in 17/16
//             whose repeat runs over the turn and back, a calliope's tune in
//             18/4, a percussive organ's dance in 18/16 and an FM electric
//             piano's song in 16/16): made once the unfamiliar set had been
//             measured, and measured on the follower as it stood then
//   unreleased corpus::unreleased_pieces (a bright acoustic piano's hymn
//             in 14/4 in chords, a finger-played electric bass's fast groove
//             in 19/8 in bass clef whose first page closes on a pitch played
//             twice, a sawtooth-wave lead's hornpipe in 19/16 whose repeat
//             runs over the turn and back, a synth brass's slow chorale in
//             10/2, a chiff lead's air in 20/16, a voice lead's song in
//             19/4, a glockenspiel's carol in 20/8 and a synth bass's line
//             in 20/4 in bass clef): made once the unrecorded set had been
//             measured, and measured on the follower as it stood then
//   unannounced corpus::unannounced_pieces (a synth strings' hymn in 22/4
//             in chords, a polysynth pad's slow elegy in 11/2, a tinkle
//             bell's dance in 21/8, a slap bass's fast riff in 23/8 in bass
//             clef whose first page closes on a pitch played three times, a
//             charang lead's jig in 21/16 whose repeat runs over the turn and
//             back, a new age pad's air in 23/4, a synth bass's line in 22/8
//             in bass clef and a choir pad's song in 22/16): made once the
//             unreleased set had been measured, and measured on the follower
//             as it stood then
//   unheralded corpus::unheralded_pieces (a warm pad's chorale in 21/4 in
//             chords, a bowed pad's slow lament in 13/2, an agogo's dance in
//             25/8, a distortion guitar's fast riff in 24/8, a metallic pad's
//             air in 23/16 whose repeat runs over the turn and back, a halo
//             pad's song in 14/2 whose first page closes on a pitch played
//             more than once, a bass and lead synth's line in 24/4 in bass
//             clef and a sweep pad's waltz in 12/2): made once the
//             unannounced set had been measured, and measured on the
//             follower as it stood then
//   unforeseen corpus::unforeseen_pieces (a piano's romance in 4/4 of a
//             melody over chords, a cello's slow sarabande in 3/4 in bass
//             clef whose first page closes on a pitch played twice, a
//             clarinet's fast tarantella in 6/8, a horn's march in 2/2 whose
//             repeat runs over the turn and back, a guitar harmonics'
//             lullaby in 12/8, a crystal's waltz in 3/4, a fifths lead's song
//             in 5/4 and a brightness synth's air in 3/2): made once the
//             unheralded set had been measured, and measured on the follower
//             as it stood then
//   unbidden  corpus::unbidden_pieces (a piano's mazurka in 3/4 of a
//             melody over chords, a bassoon's fast galop in 2/4 in bass
//             clef, a choir's slow evening song in 4/4 whose first page
//             closes on a pitch sung twice, a harp's barcarolle in 6/8, a
//             marimba's study in 4/4, an organ's voluntary in 4/4 whose
//             repeat runs over the turn and back, an oboe's minuet in 3/4
//             and a trombone's song in 4/4 in bass clef): made once the
//             unforeseen set had been measured, and measured on the
//             follower as it stood then
//   unsought  corpus::unsought_pieces (a violin's fast reel in 2/2, a
//             viola's slow elegy in 4/4 in alto clef whose first page
//             closes on a note held a whole bar, a flute's siciliana in 6/8
//             leaping more than an octave near its first page's end, a
//             trumpet's march in 2/4 whose repeat runs over the turn and
//             back, an alto saxophone's ballad in 4/4 whose first page
//             closes on a pitch played twice, a nylon guitar's waltz in 3/4,
//             a vibraphone's lullaby in 12/8 and a piano's chorale in 4/4 in
//             chords in bass clef): made once the unbidden set had been
//             measured, and measured on the follower as it stood then
//   unimagined corpus::unimagined_pieces (a double bass's slow elegy in
//             4/4 in bass clef whose first page closes on a whole note, a
//             tuba's polka in 2/4 in bass clef whose first page closes on a
//             leap of a tenth, an alto recorder's air in 3/4 whose repeat
//             runs over the turn and back, an accordion's fast musette
//             waltz in 3/4, a harpsichord's bourree in 4/4 whose first page
//             closes on a pitch played twice, a voice's song on "ooh" in
//             4/4, a steel-string guitar's ballad in 4/4 and an electric
//             piano's song in 4/4 of a melody over chords): made once the
//             unbidden set had been measured, and measured on the follower
//             as it stood then
//   unexplored corpus::unexplored_pieces (a cello's slow nocturne in 4/4
//             in bass clef whose first page closes on a note held a whole
//             bar, a bassoon's scherzo in 3/4 in bass clef, a clarinet's
//             serenade in 4/4 whose first page closes on a pitch played
//             twice, an oboe's pastorale in 6/8 leaping more than an octave
//             near its first page's end, a French horn's romance in 3/4
//             whose repeat runs over the turn and back, a trombone's
//             processional in 4/4 in bass clef whose first page's last bar
//             begins as the bar before it, a harp's prelude in 4/4 in
//             chords under a melody and a marimba's fast toccata in 4/4):
//             made once the unimagined set had been measured, and measured
//             on the follower as it stood then
//   uncharted corpus::uncharted_pieces (a tenor saxophone's serenade in 4/4
//             whose first page closes on a pitch played twice, an English
//             horn's slow lament in 3/4 whose first page closes on a note
//             held a whole bar, a piccolo's fast polka in 2/4 leaping more
//             than an octave near its first page's end, a xylophone's rag in
//             2/4 where a bar near its first page's end is followed by one
//             that begins the same way, a church organ's psalm tune in 4/4
//             in four-part chords, an acoustic bass's walking line in 4/4 in
//             bass clef whose repeat runs over the turn and back, a
//             celesta's minuet in 3/4 and a string ensemble's barcarolle in
//             6/8): made once the unimagined set had been measured, and
//             measured on the follower as it stood then
//   unvisited corpus::unvisited_pieces (a violin's gavotte in 4/4 where a
//             bar near its first page's end is followed by one that begins
//             the same way, a cello's slow arioso in 4/4 in bass clef whose
//             first page closes on a note held a whole bar, a flute's fast
//             scherzo in 3/4, a clarinet's Ländler in 3/4 leaping more than
//             an octave near its first page's end, an alto saxophone's
//             nocturne in 4/4 whose first page closes on a pitch played three
//             times, a trumpet's intrada in 4/4 whose repeat runs over the
//             turn and back, a classical guitar's study in 4/4 and a piano's
//             berceuse in 3/4 in chords of three): made once the uncharted
//             set had been measured, and measured on the follower as it stood
//             then
//   untrodden corpus::untrodden_pieces (a viola's aria in 4/4 in alto clef
//             whose first page closes on a note held a whole bar, an oboe's
//             slow canzona in 3/4 whose first page closes on a pitch played
//             twice, a bassoon's bourree in 4/4 in bass clef leaping more
//             than an octave near its first page's end, a French horn's
//             chase in 6/8 whose repeat runs over the turn and back, a
//             trombone's fast waltz in 3/4 in bass clef, a harp's nocturne
//             in 4/4 in chords under a melody, a voice's carol in 3/4 where
//             a bar near its first page's end is followed by one that begins
//             the same way, and a marimba's fast samba in 2/4): made once
//             the uncharted set had been measured, and measured on the
//             follower as it stood then
//   unsounded corpus::unsounded_pieces (a violin's musette in 6/8 whose
//             repeat runs over the turn and back, a cello's slow lament in
//             3/4 in bass clef whose first page closes on a note held a
//             whole bar, a flute's fast polka in 2/4, an oboe's ballad in
//             4/4 whose first page closes on a pitch played twice, a
//             clarinet's romance in 4/4 leaping more than an octave near
//             its first page's end, an alto saxophone's song in 4/4 where a
//             bar near its first page's end is followed by one that begins
//             the same way, a classical guitar's prelude in 3/4 in
//             arpeggios and chords, and a piano's impromptu in 4/4 in
//             chords under a melody): made once the untrodden set had been
//             measured, and measured on the follower as it stood then
//   unplumbed corpus::unplumbed_pieces (a trumpet's voluntary in 4/4 whose
//             repeat runs over the turn and back, a French horn's nocturne
//             in 4/4 whose first page closes on a note held a whole bar, a
//             trombone's slow sarabande in 3/4 in bass clef, a tuba's fast
//             galop in 2/4 in bass clef, a soprano saxophone's habanera in
//             2/4 whose first page closes on a pitch played twice, a harp's
//             siciliana in 6/8 in chords under a melody, a vibraphone's
//             waltz in 3/4 leaping more than an octave near its first page's
//             end, and a voice's ballad in 4/4 where a bar near its first
//             page's end is followed by one that begins the same way): made
//             once the untrodden set had been measured, and measured on the
//             follower as it stood then
//   unmapped  corpus::unmapped_pieces (a viola's romance in 4/4 in alto
//             clef whose first page closes on a note held a whole bar, a
//             double bass's slow sarabande in 3/4 in bass clef, a flute's
//             hornpipe in 4/4 whose first page closes on a pitch played
//             three times, a bassoon's humoresque in 4/4 in bass clef
//             leaping more than an octave near its first page's end, a
//             trumpet's rondeau in 6/8 whose repeat runs over the turn and
//             back, a steel-string guitar's air in 3/4 in chords over a
//             picked bass, an accordion's fast polka in 2/4 with chords, and
//             a piano's intermezzo in 3/4 in chords under a melody where a
//             bar near its first page's end is followed by one that begins
//             the same way): made once the unplumbed set had been measured,
//             and measured on the follower as it stood then
//   unprobed  corpus::unprobed_pieces (a cello's slow elegy in 4/4 in bass
//             clef leaping more than an octave near its first page's end, a
//             clarinet's fast polka in 2/4 whose first page closes on a
//             pitch played twice, an English horn's pastorale in 6/8 whose
//             first page closes on a note held a whole bar, a French horn's
//             hunting song in 6/8 whose repeat runs over the turn and back,
//             a baritone saxophone's strut in 4/4 in bass clef where a bar
//             near its first page's end is followed by one that begins the
//             same way, a harp's ballade in 4/4 in chords under a melody, a
//             glockenspiel's march in 2/4, and a string ensemble's minuet in
//             3/4 in chords): made once the unplumbed set had been measured,
//             and measured on the follower as it stood then
//   unscouted corpus::unscouted_pieces (a violin's fast bourree in 4/4, a
//             cello's walk in 4/4 played pizzicato in bass clef whose first
//             page closes on a pitch plucked three times, a clarinet's slow
//             elegy in 3/4 whose first page closes on a note held a whole
//             bar, a soprano saxophone's minuet in 3/4 leaping more than an
//             octave near its first page's end, a muted trumpet's blues in
//             4/4 whose repeat runs over the turn and back, a tuba's
//             hornpipe in 4/4 in bass clef where a bar near its first page's
//             end is followed by one that begins the same way, and a
//             nylon-string guitar's romanza in 3/4 and an electric piano's
//             nocturne in 4/4 in chords under a melody): made once the
//             unplumbed set had been measured, and measured on the follower
//             as it stood then
//   unsurveyed corpus::unsurveyed_pieces (a viola's slow romanza in 3/4 in
//             alto clef whose first page closes on a note held a whole bar,
//             an oboe's aubade in 4/4 whose first page closes on a pitch
//             played twice, a flute's fast capriccio in 2/4, a trombone's
//             ballade in 4/4 in bass clef leaping more than an octave near
//             its first page's end, a bassoon's burlesque in 2/4 in bass
//             clef where a bar near its first page's end is followed by one
//             that begins the same way, a banjo's breakdown in 4/4 in a
//             melody over chords, a harpsichord's minuet in 3/4 in chords
//             under a melody whose repeat runs over the turn and back, and a
//             choir's anthem in 4/4 in four-part chords): made once the
//             unplumbed set had been measured, and measured on the follower
//             as it stood then
//   unwalked  corpus::unwalked_pieces (a violin's fast csardas in 2/4, a
//             flute's pastorale in 6/8 whose first page closes on a pitch
//             played three times, an alto saxophone's serenade in 4/4
//             leaping more than an octave near its first page's end, a
//             French horn's slow elegy in 4/4 whose first page closes on a
//             note held a whole bar, a piano's ballade in 4/4 in chords for
//             both hands under a melody, a marimba's caprice in 3/4 where a
//             bar near its first page's end is followed by one that begins
//             the same way, an acoustic bass's walking blues line in 4/4 in
//             bass clef whose repeat runs over the turn and back, and a
//             voice's lullaby in 3/4 sung to oohs): made once the unscouted
//             and unsurveyed sets had been measured, and measured on the
//             follower as it stood then
//   unwitnessed corpus::unwitnessed_pieces (a cello's dance in 4/4 played
//             pizzicato in bass clef where a bar near its first page's end
//             is followed by one that begins the same way, an oboe's slow
//             largo in 3/4 whose first page closes on a note held a whole
//             bar, a trumpet's fast galop in 2/4 whose first page closes on
//             a pitch played twice, a trombone's aria in 4/4 in bass clef
//             leaping more than an octave near its first page's end, a
//             clarinet's rondo in 2/4 whose repeat runs over the turn and
//             back, a harp's impromptu in 3/4 in chords under a melody, a
//             church organ's postlude in 4/4 in four-part chords, and an
//             accordion's mazurka in 3/4 in a melody over chords): made once
//             the unsurveyed set had been measured, and measured on the
//             follower as it stood then
//   unattempted corpus::unattempted_pieces (a viola's canzonetta in 6/8 in
//             alto clef whose first page closes on a pitch played twice, a
//             bassoon's rigaudon in 2/4 in bass clef where a bar near its
//             first page's end is followed by one that begins the same way,
//             a tenor saxophone's shuffle in 4/4 whose repeat runs over the
//             turn and back, an English horn's slow vesper in 3/4 whose
//             first page closes on a note held a whole bar, an alto
//             recorder's fast tambourin in 2/4, a jazz guitar's bossa in 4/4
//             in chords under a melody, a vibraphone's scherzino in 4/4
//             leaping more than an octave near its first page's end, and a
//             string ensemble's processional in 4/4 in four-part chords):
//             made once the unsurveyed set had been measured, and measured
//             on the follower as it stood then
//   unglimpsed corpus::unglimpsed_pieces (a soprano saxophone's serenade in
//             4/4 whose first page closes on a note held a whole bar, a
//             tuba's march in 4/4 in bass clef whose first page closes on a
//             pitch played three times, a piccolo's fast reel in 4/4
//             leaping more than an octave near its first page's end, a
//             harpsichord's slow sarabande in 3/4 in chords under a melody,
//             a choir's hymn in 3/4 in four-part chords, a steel-string
//             guitar's ramble in 4/4 in chords under a tune where a bar near
//             its first page's end is followed by one that begins the same
//             way, a pizzicato strings' gavotte in 4/4 whose repeat runs
//             over the turn and back, and a celesta's waltz in 3/4): made
//             once the unsurveyed set had been measured, and measured on the
//             follower as it stood then
//   unbeheld  corpus::unbeheld_pieces (a violin's fast perpetual motion in
//             2/4 in sixteenths, a cello's slow threnody in 3/4 in bass clef
//             whose first page closes on a note held a whole bar, a flute's
//             polonaise in 3/4 whose first page closes on a pitch played
//             three times, a clarinet's ecossaise in 2/4 whose repeat runs
//             over the turn and back, an oboe's arioso in 4/4 leaping more
//             than an octave near its first page's end, a French horn's
//             rondeau in 4/4 where a bar near its first page's end is
//             followed by one that begins the same way, and a piano's album
//             leaf in 4/4 and a nylon-string guitar's habanera in 2/4 in
//             chords under a melody): made once the unglimpsed set had been
//             written, and measured on the follower as it stood then
//   unpondered corpus::unpondered_pieces (a viola's fast capriccio in 2/4 in
//             alto clef played pizzicato where a bar near its first page's
//             end is followed by one that begins the same way, a trumpet's
//             quickstep in 2/4 leaping more than an octave near its first
//             page's end, an alto saxophone's rondino in 4/4 whose repeat
//             runs over the turn and back, a bassoon's allemande in 4/4 in
//             bass clef whose first page closes on a pitch played three
//             times, a trombone's cavatina in 3/4 in bass clef, a harp's
//             berceuse in 3/4 in chords under a melody, a church organ's
//             offertory in 4/4 in four-part chords, and a choir's slow
//             vespers in 4/4 in four-part chords whose first page closes on
//             a chord held a whole bar): made once the unglimpsed set had
//             been made, and measured on the follower as it stood then
//   unheeded  corpus::unheeded_pieces (a cello's slow larghetto in 3/4 in
//             bass clef whose first page closes on a note held a whole bar,
//             a trumpet's canzona in 4/4 whose repeat runs over the turn
//             and back, a soprano's vocalise in 4/4 on a vowel where a bar
//             near its first page's end is followed by one that begins the
//             same way, a nylon-string guitar's serenade in 3/4 in chords
//             under a melody, a flute's fast presto in 2/4 leaping more than
//             an octave near its first page's end, a marimba's scherzino in
//             3/4 whose first page closes on a pitch struck three times, a
//             bassoon's minuet in 3/4 in bass clef leaping more than an
//             octave near its first page's end, and a string ensemble's
//             chorale in 4/4 in four-part chords): made once the unpondered
//             set had been written, and measured on the follower as it
//             stood then
//   unnoticed corpus::unnoticed_pieces (a French horn's serenade in 4/4
//             where a bar near its first page's end is followed by one that
//             begins the same way, a clarinet's fast saltarello in 2/4
//             leaping more than an octave near its first page's end, a
//             harp's slow pavane in 3/4 in chords under a melody, a violin's
//             rigaudon in 4/4 whose repeat runs over the turn and back, a
//             tuba's sarabande in 3/4 in bass clef whose first page closes
//             on a pitch played three times, a vibraphone's air in 4/4 whose
//             first page closes on a note held a whole bar, an alto's low
//             song in 4/4, and a piano's chorale prelude in 4/4 in chords):
//             made once the unpondered set had been made, and measured on
//             the follower as it stood then
//   unattended corpus::unattended_pieces (an English horn's slow canzona in
//             4/4 whose first page closes on a note held a whole bar, an
//             alto saxophone's gavotte in 4/4 whose repeat runs over the
//             turn and back, a double bass's march in 4/4 in bass clef,
//             bowed, whose first page closes on a pitch played three times,
//             a banjo's fast hoedown in 4/4 in chords under a melody where a
//             bar near its first page's end is followed by one that begins
//             the same way, a xylophone's fast galop in 2/4 leaping more
//             than an octave near its first page's end, a harpsichord's
//             rigaudon in 4/4 and an accordion's waltz in 3/4 in chords
//             under a melody, and a choir's compline in 4/4 in four-part
//             chords): made once the unpondered set had been made, and
//             measured on the follower as it stood then
//   unremarked corpus::unremarked_pieces (an oboe's rondeau in 4/4 whose
//             repeat runs over the turn and back, a viola's slow lament in
//             3/4 in alto clef, a trombone's hymn in 4/4 in bass clef whose
//             first page closes on a note held a bar and a half, a
//             steel-string guitar's country song in 4/4 in chords under a
//             tune where a bar near its first page's end is followed by one
//             that begins the same way, a piccolo's fast galop in 2/4, a
//             church organ's chorale in 4/4 in four-part chords, a baritone
//             saxophone's shuffle in 4/4 in bass clef leaping more than an
//             octave at its first page's end, and a cello's serenade in 3/4
//             in bass clef played pizzicato whose first page closes on a
//             pitch plucked three times): made once the unpondered set had
//             been made, and measured on the follower as it stood then
//   unobserved corpus::unobserved_pieces (a violin's fast tambourin in 2/4
//             whose first page closes on a pitch played three times, a
//             piano's canzonetta in 3/4 in chords under a melody leaping
//             more than an octave near its first page's end, a flute's slow
//             sarabande in 3/4 whose first page closes on a note held a
//             whole bar, a cello's bourree in 4/4 in bass clef where a bar
//             near its first page's end is followed by one that begins the
//             same way, a clarinet's cantilena in 4/4 leaping more than an
//             octave near its first page's end, a trumpet's fanfare in 4/4
//             whose repeat runs over the turn and back, a tenor's serenata
//             in 3/4 on a vowel in the tenors' treble clef, and a
//             nylon-string guitar's pavane in 4/4 in chords under a
//             melody): made once the unremarked set had been made, and
//             measured on the follower as it stood then
//   unregarded corpus::unregarded_pieces (an oboe's slow elegy in 4/4 whose
//             first page closes on a note held a whole bar, a viola's
//             mazurka in 3/4 in alto clef where a bar near its first page's
//             end is followed by one that begins the same way, a bassoon's
//             march in 4/4 in bass clef leaping more than an octave near its
//             first page's end, a French horn's cavatina in 4/4 whose repeat
//             runs over the turn and back, an alto saxophone's fast caprice
//             in 4/4, a harp's waltz in 3/4 in chords under a melody, a
//             marimba's valse in 3/4 whose first page closes on a pitch
//             struck three times, and a church organ's benediction in 4/4 in
//             four-part chords): made once the unremarked set had been made,
//             and measured on the follower as it stood then
//   unconsulted corpus::unconsulted_pieces (an alto recorder's gavotte in
//             4/4 whose repeat runs over the turn and back, a tenor
//             saxophone's slow lament in 4/4 whose first page closes on a
//             note held a whole bar, a trombone's intrada in 4/4 in bass
//             clef leaping more than an octave near its first page's end, a
//             tuba's minuet in 3/4 in bass clef whose first page closes on a
//             pitch played three times, an accordion's tango in 2/4 in
//             chords under a melody where a bar near its first page's end is
//             followed by one that begins the same way, a harpsichord's fast
//             passepied in 3/4 in chords under a melody, a choir's introit
//             in 4/4 in four-part chords, and a vibraphone's nocturne in
//             3/4): made once the unremarked set had been made, and measured
//             on the follower as it stood then
//   undetected corpus::undetected_pieces (a piccolo's fast quickstep in 2/4
//             leaping more than an octave near its first page's end, an
//             English horn's slow elegy in 3/4 whose first page closes on a
//             note held a whole bar, a double bass's minuet in 3/4 in bass
//             clef whose first page closes on a pitch played three times, a
//             soprano saxophone's rondo in 4/4 whose repeat runs over the
//             turn and back, a banjo's rag in 4/4 in chords where a bar near
//             its first page's end is followed by one that begins the same
//             way, a xylophone's polka in 2/4 whose first page closes on a
//             pitch struck three times, a string ensemble's sarabande in 3/4
//             in four-part chords, and an electric piano's waltz in 3/4 in
//             chords under a melody): made once the unremarked set had been
//             made, and measured on the follower as it stood then
//   unscanned corpus::unscanned_pieces (a violin's canzona in 4/4 closing
//             both pages in double stops, where a bar near its first page's
//             end is followed by one that begins the same way, a cello's
//             slow song in 3/4 in bass clef leaping more than an octave near
//             its first page's end, a flute's fast scherzino in 2/4 whose
//             first page closes on a pitch played three times, a piano's
//             nocturne in 4/4 in chords for both hands under a melody, a
//             trumpet's aubade in 4/4 whose repeat runs over the turn and
//             back, a soprano's canzonetta in 3/4 on a vowel whose first
//             page closes on a note held a whole bar, a nylon-string
//             guitar's barcarolle in 3/4 in chords under a melody where a bar
//             near its first page's end is followed by one that begins the
//             same way, and a bassoon's fast courante in 2/4 in bass clef):
//             made once the undetected set had been made, and measured on
//             the follower as it stood then
//   unperused corpus::unperused_pieces (an oboe's slow lament in 3/4 whose
//             first page closes on a note held a whole bar, a viola's
//             chaconne in 3/4 in alto clef whose first page closes on a
//             pitch played three times, a clarinet's fast galop in 2/4
//             leaping more than an octave near its first page's end, a
//             horn's pavane in 4/4 whose repeat runs over the turn and back,
//             a trombone's hornpipe in 4/4 in bass clef where a bar near its
//             first page's end is followed by one that begins the same way,
//             a harp's lullaby in 3/4 in chords under a melody, an
//             accordion's habanera in 2/4 in chords under a melody, and a
//             choir's chorale in 4/4 in four-part chords): made once the
//             undetected set had been made, and measured on the follower as
//             it stood then
//   unstudied corpus::unstudied_pieces (an alto saxophone's hornpipe in 4/4
//             whose repeat runs over the turn and back, a double bass's slow
//             lullaby in 3/4 in bass clef whose first page closes on a note
//             held a whole bar, an alto recorder's fast reel in 2/4 leaping
//             more than an octave near its first page's end, a marimba's
//             mazurka in 3/4 whose first page closes on a pitch struck three
//             times, a harpsichord's allemande in 4/4 in chords under a
//             melody where a bar near its first page's end is followed by
//             one that begins the same way, a tuba's waltz in 3/4 in bass
//             clef, a church organ's prelude in 4/4 in held four-part chords,
//             and a string ensemble's elegy in 4/4 in four-part chords): made
//             once the undetected set had been made, and measured on the
//             follower as it stood then
//   unexamined corpus::unexamined_pieces (a piccolo's fast hornpipe in 2/4
//             leaping more than an octave near its first page's end, an
//             English horn's slow romance in 3/4 whose first page closes on
//             a note held a whole bar, a tenor saxophone's blues in 4/4
//             whose repeat runs over the turn and back, a vibraphone's
//             ballade in 3/4 whose first page closes on a pitch struck three
//             times, a banjo's stomp in 4/4 in chords where a bar near its
//             first page's end is followed by one that begins the same way,
//             an electric piano's chorale in 4/4 in four-part chords, a
//             baritone saxophone's march in 4/4 in bass clef whose first
//             page closes on a pitch played three times, and a celesta's
//             musette in 4/4): made once the undetected set had been made,
//             and measured on the follower as it stood then
//   unassessed corpus::unassessed_pieces (a violin's fast canzonetta in 2/4
//             leaping more than an octave near its first page's end, a
//             cello's slow cavatina in 4/4 in bass clef whose first page
//             closes on a note held a whole bar, a flute's rondino in 4/4
//             whose repeat runs over the turn and back, a piano's chaconne
//             in 3/4 in chords under a melody, a trumpet's caprice in 4/4
//             whose first page closes on a pitch played three times, a
//             soprano's aria in 3/4 where a bar near its first page's end is
//             followed by one that begins the same way, a guitar's fandango
//             in 3/4 in chords under a melody, and a bassoon's gavotte in 4/4
//             in bass clef): made once the unexamined set had been made, and
//             measured on the follower as it stood then
//   unweighed corpus::unweighed_pieces (an oboe's bergerette in 3/4 whose
//             first page closes on a pitch played three times, a viola's
//             pastorale in 4/4 in alto clef leaping more than an octave near
//             its first page's end, a clarinet's gavotte in 4/4 whose repeat
//             runs over the turn and back, a horn's canzona in 4/4 whose
//             first page closes on a note held a bar and a half, a
//             trombone's march in 4/4 in bass clef, a harp's minuet in 3/4
//             in chords where a bar near its first page's end is followed by
//             one that begins the same way, an accordion's fast reel in 2/4
//             in chords, and a choir's slow matins in 4/4 in four-part
//             chords): made at the same time as the unassessed set, and
//             measured on the follower as it stood then
//   unaudited corpus::unaudited_pieces (an alto saxophone's bossa in 4/4
//             whose repeat runs over the turn and back, a double bass's slow
//             aria in 3/4 in bass clef whose first page closes on a note
//             held a whole bar, an alto recorder's fast branle in 2/4 leaping
//             more than an octave near its first page's end, a marimba's
//             ländler in 3/4 whose first page closes on a pitch struck three
//             times, a harpsichord's courante in 3/4 in chords under a melody
//             where a bar near its first page's end is followed by one that
//             begins the same way, a tuba's chanson in 4/4 in bass clef, a
//             church organ's fantasia in 4/4 in held four-part chords, and a
//             string ensemble's nocturne in 4/4 in four-part chords): made
//             at the same time as the unassessed set, and measured on the
//             follower as it stood then
//   unvetted  corpus::unvetted_pieces (a soprano saxophone's fast
//             tarantella in 2/4 leaping more than an octave near its first
//             page's end, an English horn's slow aria in 4/4 whose first page
//             closes on a note held a whole bar, a tenor saxophone's bossa in
//             4/4 in bass clef, a vibraphone's reverie in 3/4 whose first
//             page closes on a pitch struck three times, a xylophone's reel
//             in 4/4 where a bar near its first page's end is followed by one
//             that begins the same way, an electric piano's serenade in 4/4
//             in chords under a melody, a muted trumpet's cakewalk in 2/4
//             whose repeat runs over the turn and back, and a celesta's carol
//             in 4/4): made at the same time as the unassessed set, and
//             measured on the follower as it stood then
// each piece in takes played through, with a bar of page 1 skipped, and
// with a bar of page 2 played twice, followed as the program follows in its
// two modes:
//   default   the page turn alone, as a user gets it (no bar highlight, no
//             count-in)
//   cued      the bar highlight on, following from a count-in
// Three rubato and noise seeds of every take.
// Per take:
//   turns, on_time, early,   page changes the player needs (leaving a page's
//   late, missing            closing systems, or going back to an earlier
//                            page from any system), and how each came: on
//                            time 0 to +1 s after the onset of the last note
//                            played before it, early before that, late after
//                            that, missing when it never came
//   extra                    turns no change asked for
//   median_err, p95_err      the position's error in beats, a tenth of a
//                            second apart (-1: no position at all)
//   recovery_s               the longest time to find the player again
//                            after the skip or repeat (-99: never)
//   cost                     tracker seconds per second of signal, one core
// The last benchmarks of each mode sum each set's takes (only those run
// before them). TOLVARINE_PAGE_TURN_SETS, a comma-separated list of set
// names, registers only those sets (e.g. TOLVARINE_PAGE_TURN_SETS=untouched).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "listening/corpus.hpp"

namespace {

using namespace tolvarine::core::listening::corpus;

struct Tally {
  double turns = 0, on_time = 0, early = 0, late = 0, missing = 0, extra = 0, takes = 0, recovered_late = 0;
  double worst_recovery = 0, worst_cost = 0;
  void add(const Tally& t) {
    turns += t.turns;
    on_time += t.on_time;
    early += t.early;
    late += t.late;
    missing += t.missing;
    extra += t.extra;
    takes += t.takes;
    recovered_late += t.recovered_late;
    worst_recovery = std::max(worst_recovery, t.worst_recovery);
    worst_cost = std::max(worst_cost, t.worst_cost);
  }
  void report(benchmark::State& state) const {
    state.counters["turns"] = turns;
    state.counters["on_time"] = on_time;
    state.counters["early"] = early;
    state.counters["late"] = late;
    state.counters["missing"] = missing;
    state.counters["extra"] = extra;
  }
};
std::map<std::pair<std::string, bool>, Tally> tallies;  // by set and mode

void follow(benchmark::State& state, const std::string& set, const Piece& piece, const Take& take, bool cued) {
  const std::filesystem::path data = std::filesystem::path(TOLVARINE_SOURCE_DIR) / "core/tests/data/listening/corpus";
  Outcome o;
  FollowScope scope;
  scope.count_starts = false;
  scope.cued = cued;
  scope.back_turns = true;
  for (auto _ : state) o = follow_take(data, std::filesystem::current_path() / "following_audio", piece, take, scope);
  if (o.signal_seconds == 0) {
    state.SkipWithError("the take could not be made");
    return;
  }
  Tally t;
  const auto [delays, used] = turn_delays(o.expected, o.turns);
  for (std::size_t i = 0; i < delays.size(); ++i) {
    const double at = delays[i];
    if (std::isnan(at)) ++t.missing;
    else if (at < 0) ++t.early;
    else if (at > 1) ++t.late;
    else ++t.on_time;
    state.counters["turn" + std::to_string(i + 1) + "_s"] = std::isnan(at) ? -99 : at;
  }
  t.turns = double(o.expected.size());
  t.extra = double(o.turns.size() - used);
  const bool positioned = std::any_of(o.errors.begin(), o.errors.end(), [](double e) { return std::isfinite(e); });
  double worst = 0;
  for (const double r : o.recoveries) worst = std::max(worst, std::isfinite(r) ? r : 99.0);
  const double cost = o.work_seconds / o.signal_seconds;
  t.report(state);
  state.counters["median_err"] = positioned ? percentile(o.errors, 0.5) : -1;
  state.counters["p95_err"] = positioned ? percentile(o.errors, 0.95) : -1;
  if (!o.recoveries.empty()) state.counters["recovery_s"] = worst >= 99 ? -99 : worst;
  state.counters["cost"] = cost;
  t.takes = 1;
  t.recovered_late = !o.recoveries.empty() && worst > 5 ? 1 : 0;
  t.worst_recovery = worst;
  t.worst_cost = cost;
  tallies[{set, cued}].add(t);
}

void summary(benchmark::State& state, const std::string& set, bool cued) {
  for (auto _ : state) {
  }
  const Tally& t = tallies[{set, cued}];
  t.report(state);
  state.counters["takes"] = t.takes;
  state.counters["on_time_share"] = t.turns > 0 ? t.on_time / t.turns : 0;
  state.counters["recovered_late"] = t.recovered_late;
  state.counters["worst_recovery_s"] = t.worst_recovery;
  state.counters["worst_cost"] = t.worst_cost;
}

// The sets to run: all, or those TOLVARINE_PAGE_TURN_SETS names.
std::vector<std::pair<std::string, const std::vector<Piece>*>> chosen_sets() {
  const std::pair<std::string, const std::vector<Piece>*> all[] = {{"tuning", &fresh_pieces()},
                                                                   {"held_out", &held_out_pieces()},
                                                                   {"unseen", &unseen_pieces()},
                                                                   {"untried", &untried_pieces()},
                                                                   {"unheard", &unheard_pieces()},
                                                                   {"replayed", &replayed_pieces()},
                                                                   {"untouched", &untouched_pieces()},
                                                                   {"unplayed", &unplayed_pieces()},
                                                                   {"unrehearsed", &unrehearsed_pieces()},
                                                                   {"unperformed", &unperformed_pieces()},
                                                                   {"unsung", &unsung_pieces()},
                                                                   {"unvoiced", &unvoiced_pieces()},
                                                                   {"unfamiliar", &unfamiliar_pieces()},
                                                                   {"unrecorded", &unrecorded_pieces()},
                                                                   {"unreleased", &unreleased_pieces()},
                                                                   {"unannounced", &unannounced_pieces()},
                                                                   {"unheralded", &unheralded_pieces()},
                                                                   {"unforeseen", &unforeseen_pieces()},
                                                                   {"unbidden", &unbidden_pieces()},
                                                                   {"unsought", &unsought_pieces()},
                                                                   {"unimagined", &unimagined_pieces()},
                                                                   {"unexplored", &unexplored_pieces()},
                                                                   {"uncharted", &uncharted_pieces()},
                                                                   {"unvisited", &unvisited_pieces()},
                                                                   {"untrodden", &untrodden_pieces()},
                                                                   {"unsounded", &unsounded_pieces()},
                                                                   {"unplumbed", &unplumbed_pieces()},
                                                                   {"unmapped", &unmapped_pieces()},
                                                                   {"unprobed", &unprobed_pieces()},
                                                                   {"unscouted", &unscouted_pieces()},
                                                                   {"unsurveyed", &unsurveyed_pieces()},
                                                                   {"unwalked", &unwalked_pieces()},
                                                                   {"unwitnessed", &unwitnessed_pieces()},
                                                                   {"unattempted", &unattempted_pieces()},
                                                                   {"unglimpsed", &unglimpsed_pieces()},
                                                                   {"unbeheld", &unbeheld_pieces()},
                                                                   {"unpondered", &unpondered_pieces()},
                                                                   {"unheeded", &unheeded_pieces()},
                                                                   {"unnoticed", &unnoticed_pieces()},
                                                                   {"unattended", &unattended_pieces()},
                                                                   {"unremarked", &unremarked_pieces()},
                                                                   {"unobserved", &unobserved_pieces()},
                                                                   {"unregarded", &unregarded_pieces()},
                                                                   {"unconsulted", &unconsulted_pieces()},
                                                                   {"undetected", &undetected_pieces()},
                                                                   {"unscanned", &unscanned_pieces()},
                                                                   {"unperused", &unperused_pieces()},
                                                                   {"unstudied", &unstudied_pieces()},
                                                                   {"unexamined", &unexamined_pieces()},
                                                                   {"unassessed", &unassessed_pieces()},
                                                                   {"unweighed", &unweighed_pieces()},
                                                                   {"unaudited", &unaudited_pieces()},
                                                                   {"unvetted", &unvetted_pieces()}};
  const char* wanted = std::getenv("TOLVARINE_PAGE_TURN_SETS");
  std::vector<std::pair<std::string, const std::vector<Piece>*>> sets;
  if (wanted == nullptr || *wanted == '\0') return {std::begin(all), std::end(all)};
  std::string_view rest = wanted;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string_view name = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    const auto* found = std::find_if(std::begin(all), std::end(all), [&](const auto& s) { return s.first == name; });
    if (found == std::end(all)) {
      std::fprintf(stderr,
                   "TOLVARINE_PAGE_TURN_SETS: no set named '%.*s' (the sets: tuning, held_out, unseen, "
                   "untried, unheard, replayed, untouched, unplayed, unrehearsed, unperformed, unsung, "
                   "unvoiced, unfamiliar, unrecorded, unreleased, unannounced, unheralded, unforeseen, unbidden, "
                   "unsought, unimagined, unexplored, uncharted, unvisited, untrodden, unsounded, unplumbed, "
                   "unmapped, unprobed, unscouted, unsurveyed, unwalked, unwitnessed, unattempted, unglimpsed, "
                   "unbeheld, unpondered, unheeded, unnoticed, unattended, unremarked, "
                   "unobserved, unregarded, unconsulted, undetected, unscanned, unperused, unstudied, unexamined, "
                   "unassessed, unweighed, unaudited, unvetted)\n",
                   static_cast<int>(name.size()), name.data());
      std::exit(2);
    }
    if (std::find(sets.begin(), sets.end(), *found) == sets.end()) sets.push_back(*found);
  }
  return sets;
}

const bool registered = [] {
  const auto sets = chosen_sets();
  for (const bool cued : {false, true}) {
    const std::string mode = cued ? "cued" : "default";
    for (const auto& entry : sets)
      for (const Piece& piece : *entry.second)
        for (const std::uint32_t seed : {1u, 2u, 3u})
          for (const auto& [lost, change] :
               {std::pair{false, Take::Change::SkipAndRepeat}, std::pair{true, Take::Change::Skip},
                std::pair{true, Take::Change::Repeat}}) {
            const Take take{lost, seed, seed, change};
            benchmark::RegisterBenchmark(
                ("PageTurn/" + mode + "/" + piece.name + "/" + take.label()).c_str(),
                [set = entry.first, &piece, take, cued](benchmark::State& s) { follow(s, set, piece, take, cued); })
                ->Iterations(1)
                ->Unit(benchmark::kSecond);
          }
    for (const auto& entry : sets) {
      const std::string set = entry.first;
      benchmark::RegisterBenchmark(("PageTurn/" + mode + "/summary/" + set).c_str(), [set, cued](benchmark::State& s) {
        summary(s, set, cued);
      })->Iterations(1);
    }
  }
  return true;
}();

}  // namespace
