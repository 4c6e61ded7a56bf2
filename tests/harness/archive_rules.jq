# The rules of an archival PDF (PDF/A-3) that a document breaks, one line
# each, read from qpdf's JSON of it (qpdf --json --json-stream-data=none).
# Those that the objects alone cannot tell (the fonts, the strings in page
# contents, the metadata agreeing with the information) are checked beside.
.qpdf[1] as $objects
| def resolved: if type == "string" and test("^[0-9]+ [0-9]+ R$")
    then $objects["obj:" + .] | (.value // .stream.dict) else . end;
  def flags($bit): (. / $bit | floor) % 2 == 1;
  ["/Normal", "/Compatible", "/Multiply", "/Screen", "/Overlay", "/Darken", "/Lighten",
   "/ColorDodge", "/ColorBurn", "/HardLight", "/SoftLight", "/Difference", "/Exclusion",
   "/Hue", "/Saturation", "/Color", "/Luminosity"] as $blendModes
| ["/Launch", "/Sound", "/Movie", "/ResetForm", "/ImportData", "/JavaScript", "/Hide",
   "/SetOCGState", "/Rendition", "/Trans", "/GoTo3DView", "/SubmitForm"] as $forbiddenActions
| $objects.trailer.value as $trailer
| ($trailer["/Root"] | resolved) as $catalog
| [$objects | to_entries[] | select(.key | startswith("obj:")) | .value | (.value // .stream.dict)]
  as $bodies
| [$bodies[] | .. | objects | select(any(keys[]; startswith("/")))] as $dictionaries
| ($catalog["/AF"] // []) as $associated
| (if .encrypt.encrypted then "encrypted" else empty end),
  (if $trailer["/ID"] == null then "no /ID in the trailer" else empty end),
  (if $trailer["/Size"] > 8388607 then "more than 8388607 objects" else empty end),
  ($objects[] | .stream.dict? // empty | select(has("/F") or has("/FFilter") or has("/FDecodeParms"))
   | "a stream whose data lies in another file"),
  (if $catalog["/Metadata"] == null then "no metadata stream"
   else ($objects["obj:" + $catalog["/Metadata"]].stream.dict) as $metadata
   | (if $metadata["/Filter"] != null then "the metadata stream is compressed" else empty end),
     (if $metadata["/Type"] != "/Metadata" or $metadata["/Subtype"] != "/XML"
      then "the metadata stream is not /Type /Metadata /Subtype /XML" else empty end)
   end),
  (if [($catalog["/OutputIntents"] // [])[] | resolved | select(.["/S"] == "/GTS_PDFA1")
       | .["/DestOutputProfile"] | resolved | select(.["/N"] == 3)] | length == 0
   then "no PDF/A output intent with a 3-component profile" else empty end),
  ($dictionaries[]
   | (if has("/Rect") and ((.["/F"] // 0) | (flags(4) | not) or flags(1) or flags(2) or flags(32))
      then "an annotation not printed, or hidden: \(.)" else empty end),
     (if has("/JS") or has("/JavaScript") or has("/AA") then "JavaScript or additional actions"
      else empty end),
     (if .["/S"] as $s | $forbiddenActions | index([$s]) then "a forbidden action \(.["/S"])"
      else empty end),
     (if has("/SMask") and .["/SMask"] != "/None" then "a soft mask" else empty end),
     (if has("/Group") and (.["/Group"] | resolved | .["/S"] == "/Transparency" and (has("/CS") | not))
      then "a transparency group without a blending colour space" else empty end),
     (if has("/BM") and ([.["/BM"]] | flatten | all(. as $mode | $blendModes | index([$mode])) | not)
      then "a blend mode outside the standard ones: \(.["/BM"])" else empty end),
     (if [.["/Filter"]?] | flatten | index(["/LZWDecode"]) then "LZW compression" else empty end),
     (if .["/Subtype"] == "/CIDFontType2" and (has("/CIDToGIDMap") | not)
      then "a CIDFontType2 font without /CIDToGIDMap" else empty end),
     (if .["/Subtype"] == "/Type0" and .["/Encoding"] != "/Identity-H" and .["/Encoding"] != "/Identity-V"
      then (.["/Encoding"] | resolved) as $cmap
      | (.["/DescendantFonts"][0] | resolved | .["/CIDSystemInfo"] | resolved) as $system
      | if ($cmap | type) != "object" or $cmap["/Type"] != "/CMap" or ($cmap | has("/CMapName") | not)
        then "a Type0 font whose CMap is neither Identity nor an embedded /Type /CMap"
        elif ($cmap["/CIDSystemInfo"] | resolved | [.["/Registry"], .["/Ordering"]])
             != ($system | [.["/Registry"], .["/Ordering"]])
        then "a CMap whose registry and ordering are not its font's" else empty end
      else empty end),
     (if .["/Type"] == "/EmbeddedFile" and ((has("/Subtype") | not) or .["/Params"]["/ModDate"] == null)
      then "an embedded file without a MIME type or modification date" else empty end),
     (if .["/Type"] == "/Filespec" and has("/EF")
      then (if (has("/AFRelationship") and has("/F") and has("/UF")) | not
            then "a /Filespec without /AFRelationship, /F and /UF" else empty end)
      else empty end)),
  ($objects | to_entries[] | select(.value.value["/Type"]? == "/Filespec")
   | select(.key[4:] as $reference | $associated | index([$reference]) | not)
   | "a /Filespec the catalog does not associate: \(.key)"),
  ([$bodies[] | .., (.. | objects | keys[]) | strings | select(startswith("/"))
    | select(utf8bytelength > 128)] | unique[] | "a name longer than 127 bytes: \(.)"),
  ([$bodies[] | .. | strings
    | select((startswith("u:") and (length * 2 > 32767)) or (startswith("b:") and (length - 2) / 2 > 32767))]
   | if length > 0 then "a string longer than 32767 bytes" else empty end)
